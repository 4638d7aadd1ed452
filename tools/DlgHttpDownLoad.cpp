/*
 * Runs one HTTP(S) download inside a modal dialog. fetch checks the address and opens a QSaveFile,
 * then request sends a GET and exec blocks until transferEnded calls done. readData and
 * transferEnded write the 2xx body. Redirects come back through transferEnded, which calls request
 * again after redirectAllowed approves the target. fail records the first error and aborts the
 * reply, so every outcome ends in transferEnded. m_reply, m_file and m_error are shared across
 * these slots, and m_error is empty exactly while nothing has gone wrong.
 */
#include "DlgHttpDownLoad.h"

#include "KAuxQT.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

bool isWebScheme(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Strips any port from a host spec so it compares with QUrl::host(). For example, "srv:8080" gives
// "srv".
QString hostOf(const QString& host)
{
    return QUrl(QStringLiteral("//") + host).host();
}

} // namespace

QString DlgHttpDownLoad::download(const QString& url, const QString& destination,
                                  const QString& host, QWidget* parent)
{
    // The dialog lives on the stack, so it is destroyed once fetch has returned its result.
    DlgHttpDownLoad dialog(parent);
    return dialog.fetch(url, destination, host);
}

DlgHttpDownLoad::DlgHttpDownLoad(QWidget* parent, int stallTimeout)
    : QDialog(parent), m_manager(new QNetworkAccessManager(this)), m_stallTimer(new QTimer(this)),
      m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    // Takes on the parent's font, since a top-level dialog does not pick it up by itself.
    if (parent)
        KAuxQT::setFontParent(this, parent->font());
    setWindowTitle(tr("Téléchargement"));
    setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuler"));
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgHttpDownLoad::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);

    // Single-shot, and restarted on every sign of life. It fires only after a full interval with
    // no data or progress.
    m_stallTimer->setSingleShot(true);
    m_stallTimer->setInterval(stallTimeout);
    connect(m_stallTimer, &QTimer::timeout, this, &DlgHttpDownLoad::stalled);
}

DlgHttpDownLoad::~DlgHttpDownLoad()
{
    // Disconnects before aborting. abort finishes the reply at once, and without this
    // transferEnded would run on a dialog that is being destroyed.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QString DlgHttpDownLoad::fetch(const QString& url, const QString& destination, const QString& host)
{
    // Resets per-download state so the same dialog can run fetch again.
    m_error.clear();
    m_redirects = 0;
    QUrl address(url.trimmed());
    if (!url.trimmed().isEmpty() && address.isRelative() && address.host().isEmpty() &&
        !host.isEmpty())
        address = QUrl(QStringLiteral("https://") + host).resolved(address);
    if (!address.isValid() || !isWebScheme(address) || address.host().isEmpty())
        return tr("Adresse de téléchargement invalide : %1").arg(url);
    if (destination.isEmpty())
        return tr("Aucun fichier de destination.");

    m_file = std::make_unique<QSaveFile>(destination);
    if (!m_file->open(QIODevice::WriteOnly)) {
        QString message =
            tr("Impossible d'écrire le fichier %1 : %2").arg(destination, m_file->errorString());
        m_file.reset();
        return message;
    }
    // Redirects may stay on the download's own host or on the caller's host. Other targets are
    // accepted only over https.
    m_hosts = QStringList{address.host()};
    if (!host.isEmpty())
        m_hosts.append(hostOf(host));

    QString name = QFileInfo(address.path()).fileName();
    m_label->setText(tr("Téléchargement de %1...").arg(name.isEmpty() ? address.host() : name));
    // A range of 0..0 shows a busy indicator until a total size is known.
    m_bar->setRange(0, 0);
    request(address);
    // Blocks in a local event loop until transferEnded calls done.
    exec();
    return m_error.isEmpty() ? destination : m_error;
}

void DlgHttpDownLoad::request(const QUrl& address)
{
    // Redirects are followed here rather than by Qt, so that each target is
    // checked before anything is sent to it.
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &DlgHttpDownLoad::readData);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DlgHttpDownLoad::showProgress);
    connect(m_reply, &QNetworkReply::finished, this, &DlgHttpDownLoad::transferEnded);
    // The stall interval counts from the request as well, so a server that never answers also
    // fails.
    m_stallTimer->start();
}

void DlgHttpDownLoad::reject()
{
    // While a transfer runs, cancelling goes through fail. The abort then reaches transferEnded,
    // which closes the dialog with the message.
    if (m_reply)
        fail(tr("Téléchargement annulé."));
    else
        QDialog::reject();
}

bool DlgHttpDownLoad::redirectAllowed(const QUrl& target) const
{
    // An https target is allowed on any host. A plain http target must stay on one of the hosts in
    // m_hosts, compared case-insensitively.
    if (target.scheme() == QLatin1String("https"))
        return true;
    return isWebScheme(target) && m_hosts.contains(target.host(), Qt::CaseInsensitive);
}

void DlgHttpDownLoad::readData()
{
    m_stallTimer->start();
    QByteArray data = m_reply->readAll();
    // The status is known once headers have arrived. It decides whether these bytes belong to the
    // file.
    int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The bodies of error and redirect answers are not the file.
    if (status < 200 || status > 299 || !m_file)
        return;
    if (m_file->write(data) != data.size())
        fail(tr("Impossible d'écrire le fichier %1 : %2")
                 .arg(m_file->fileName(), m_file->errorString()));
}

void DlgHttpDownLoad::showProgress(qint64 received, qint64 total)
{
    m_stallTimer->start();
    if (total > 0) {
        m_bar->setRange(0, 100);
        // Computed in 64 bits before narrowing. For example, 512 of 2048 bytes gives 25.
        m_bar->setValue(int(received * 100 / total));
    }
}

void DlgHttpDownLoad::stalled()
{
    fail(tr("Le serveur ne répond plus."));
}

void DlgHttpDownLoad::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = message;
    // abort() ends the transfer at once: transferEnded() runs before it returns.
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}

void DlgHttpDownLoad::transferEnded()
{
    m_stallTimer->stop();
    // m_reply is cleared first so that reject and fail, if called from here on, no longer see a
    // running transfer.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    // Deferred deletion, so the reply stays readable for the rest of this method.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (m_error.isEmpty() && reply->error() == QNetworkReply::NoError && status >= 300 &&
        status <= 399 && !target.isEmpty()) {
        // Resolved against the reply's own URL, so a relative Location header works.
        const QUrl next = reply->url().resolved(target);
        // The counter grows before it is tested. The sixth redirect is refused when MaxRedirects
        // is 5.
        if (++m_redirects > MaxRedirects)
            m_error = tr("Trop de redirections.");
        else if (!redirectAllowed(next))
            m_error = tr("Redirection refusée vers %1.").arg(next.toDisplayString());
        else {
            // A redirect is not an end: the dialog stays open and the same file receives the next
            // answer's body.
            request(next);
            return;
        }
    }
    // Only the first error found is kept. Each later check runs only while m_error is still empty.
    if (m_error.isEmpty() && reply->error() == QNetworkReply::NoError && m_file) {
        // What arrived with the end of the transfer.
        const QByteArray rest = reply->readAll();
        if ((status >= 200 && status <= 299) && m_file->write(rest) != rest.size())
            m_error = tr("Impossible d'écrire le fichier %1 : %2")
                          .arg(m_file->fileName(), m_file->errorString());
    }
    if (m_error.isEmpty() && reply->error() != QNetworkReply::NoError)
        m_error = tr("Échec du téléchargement : %1").arg(reply->errorString());
    if (m_error.isEmpty() && (status < 200 || status > 299))
        m_error = tr("Réponse inattendue du serveur (%1).").arg(status);
    // commit renames the temporary file over the destination. Until this succeeds the old
    // destination is untouched.
    if (m_error.isEmpty() && !m_file->commit())
        m_error = tr("Impossible d'écrire le fichier %1 : %2")
                      .arg(m_file->fileName(), m_file->errorString());
    // Discards the temporary file, so a failure leaves the destination as it was.
    if (!m_error.isEmpty())
        m_file->cancelWriting();
    m_file.reset();
    // Ends the exec in fetch. fetch then returns either the destination or m_error.
    done(m_error.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
}
