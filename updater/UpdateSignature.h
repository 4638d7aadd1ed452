#pragma once

#include <QByteArray>

// Checks what the update server sends against the release key.
//
// The manifest is signed as a whole with Ed25519 (detached signature). The
// signature lives beside the manifest on the server, at the manifest's path
// + ".sig": one line holding the 64 signature bytes in standard base64
// (88 characters); surrounding white space is ignored. The files and the
// archives that the manifest lists are tied to it by their SHA-256, written
// in the manifest itself.
class UpdateSignature
{
public:
    // True when signatureText is a valid signature of message by publicKey
    // (32 raw bytes).
    static bool verify(const QByteArray& message, const QByteArray& signatureText,
                       const QByteArray& publicKey);

    // Lower-case hexadecimal SHA-256 of data (64 characters).
    static QByteArray sha256Hex(const QByteArray& data);
};
