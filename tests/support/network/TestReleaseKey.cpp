/*
 * Makes a new libsodium signing key pair for each object and writes detached signatures in the
 * base64 text form of a ".sig" file.
 */
#include "TestReleaseKey.h"

#include <sodium.h>

TestReleaseKey::TestReleaseKey()
    : m_public(crypto_sign_PUBLICKEYBYTES, '\0'), m_secret(crypto_sign_SECRETKEYBYTES, '\0')
{
    // libsodium must be initialized before any other call; a negative result makes the test abort.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(m_public.data()),
                        reinterpret_cast<unsigned char*>(m_secret.data()));
}

QByteArray TestReleaseKey::sign(const QByteArray& message) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(m_secret.constData()));
    // The trailing newline makes the output a complete text line.
    return signature.toBase64() + '\n';
}
