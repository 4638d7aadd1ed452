#pragma once

#include <QByteArray>

// A fresh Ed25519 key pair that signs test manifests the way the release
// key signs real ones.
class TestReleaseKey
{
public:
    TestReleaseKey();

    QByteArray publicKey() const { return m_public; }
    // Content of the ".sig" file for message: the signature in base64.
    QByteArray sign(const QByteArray& message) const;

private:
    QByteArray m_public;
    QByteArray m_secret;
};
