/*
 * Verifies an Ed25519 detached signature with libsodium and gives lower-case hex SHA-256 digests
 * with Qt.
 */
#include "UpdateSignature.h"

#include <QCryptographicHash>

#include <sodium.h>

bool UpdateSignature::verify(const QByteArray& message, const QByteArray& signatureText,
                             const QByteArray& publicKey)
{
    // libsodium must be initialised before use; repeated calls are harmless.
    if (sodium_init() < 0)
        return false;
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // Strict decoding: any invalid base64 character rejects the signature.
    const auto signature = QByteArray::fromBase64Encoding(signatureText.trimmed(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    // The decoded signature must be exactly crypto_sign_BYTES long.
    if (!signature || signature.decoded.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
               reinterpret_cast<const unsigned char*>(message.constData()),
               static_cast<unsigned long long>(message.size()),
               reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QByteArray UpdateSignature::sha256Hex(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}
