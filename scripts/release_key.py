"""Ed25519 release keys and signatures, through the system's libsodium.

The key files are one line of standard base64 each:
  secret key  the 64 bytes of libsodium's signing key (seed, then public key)
  public key  the 32 bytes that the updater trusts ("Updater/PublicKey")
A signature file (".sig") is the 64 signature bytes in base64, as the
updater and the main program read them.
"""

import base64
import ctypes
import ctypes.util
import os
import sys

PUBLIC_BYTES = 32
SECRET_BYTES = 64
SIGNATURE_BYTES = 64


class KeyError_(Exception):
    """A key or signature that cannot be used; the text says why."""


def _sodium():
    name = ctypes.util.find_library("sodium") or "libsodium.so.23"
    try:
        lib = ctypes.CDLL(name)
    except OSError as error:
        raise KeyError_(f"libsodium cannot be loaded ({error}); install libsodium23") from error
    if lib.sodium_init() < 0:
        raise KeyError_("libsodium cannot start")
    return lib


def _buffer(data):
    return ctypes.create_string_buffer(bytes(data), len(data))


def make_key_pair():
    """Returns (public, secret) as raw bytes."""
    lib = _sodium()
    public = ctypes.create_string_buffer(PUBLIC_BYTES)
    secret = ctypes.create_string_buffer(SECRET_BYTES)
    if lib.crypto_sign_keypair(public, secret) != 0:
        raise KeyError_("libsodium could not make a key pair")
    return public.raw, secret.raw


def public_of(secret):
    """The public key that belongs to a secret key, checked against its seed."""
    lib = _sodium()
    public = ctypes.create_string_buffer(PUBLIC_BYTES)
    again = ctypes.create_string_buffer(SECRET_BYTES)
    if lib.crypto_sign_seed_keypair(public, again, _buffer(secret[:32])) != 0 or \
            again.raw != secret:
        raise KeyError_("the secret key is damaged (its public half does not match its seed)")
    return public.raw


def sign(message, secret):
    lib = _sodium()
    signature = ctypes.create_string_buffer(SIGNATURE_BYTES)
    if lib.crypto_sign_detached(signature, None, _buffer(message),
                                ctypes.c_ulonglong(len(message)), _buffer(secret)) != 0:
        raise KeyError_("libsodium could not sign")
    return signature.raw


def verify(message, signature, public):
    lib = _sodium()
    return lib.crypto_sign_verify_detached(_buffer(signature), _buffer(message),
                                           ctypes.c_ulonglong(len(message)),
                                           _buffer(public)) == 0


def encode(raw):
    return base64.b64encode(raw).decode("ascii")


def decode(text, size, what):
    try:
        raw = base64.b64decode(text.strip(), validate=True)
    except ValueError as error:
        raise KeyError_(f"{what} is not base64") from error
    if len(raw) != size:
        raise KeyError_(f"{what} holds {len(raw)} bytes, not {size}")
    return raw


def read_secret_key(path):
    """Reads a secret key file; warns when others may read it."""
    try:
        info = os.stat(path)
        with open(path, "r", encoding="ascii") as handle:
            text = handle.read()
    except (OSError, UnicodeDecodeError) as error:
        raise KeyError_(f"cannot read the secret key {path}: {error}") from error
    secret = decode(text, SECRET_BYTES, f"the secret key {path}")
    public = public_of(secret)
    if info.st_mode & 0o077:
        print(f"warning: {path} can be read by others (mode {info.st_mode & 0o777:o}); "
              "chmod 600 it", file=sys.stderr)
    return secret, public


def write_new_file(path, text, mode):
    """Writes text to path, which must not exist yet, with the given mode."""
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)
    with os.fdopen(descriptor, "w", encoding="ascii") as handle:
        handle.write(text)
        handle.flush()
        os.fsync(handle.fileno())
    os.chmod(path, mode)


def write_replacing(path, data):
    """Writes data beside path, then renames it over path."""
    folder = os.path.dirname(os.path.abspath(path))
    temporary = os.path.join(folder, f".{os.path.basename(path)}.{os.getpid()}.tmp")
    try:
        with open(temporary, "wb") as handle:
            handle.write(data)
            handle.flush()
            os.fsync(handle.fileno())
        os.replace(temporary, path)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)
