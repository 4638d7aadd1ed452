#pragma once

#include "KAuxQTGlobal.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QSaveFile;
class QTimer;
class QUrl;

// Downloads one file over HTTP(S) under a small modal progress dialog with a
// Cancel button.
//
// What callers may rely on:
// - The download succeeded exactly when the returned text equals the
//   destination as given; otherwise it is a message (French source text,
//   translated) saying what went wrong.
// - The file is written to a temporary file beside the destination and
//   renamed over it only once complete: after a failure the destination is
//   as it was before (absent, or the old file). Its folder must exist.
// - Only an answer with a 2xx status counts; its body is the file.
// - At most MaxRedirects redirects are followed, and only to an https
//   address or to the host of the address or of `host` (any scheme); any
//   other redirect fails the download without contacting the new address.
// - A download during which nothing arrives for the stall timeout (30 s by
//   default, counted from the request too) fails; so does Cancel or closing
//   the dialog.
class KAUXQT_EXPORT DlgHttpDownLoad : public QDialog
{
    Q_OBJECT

public:
    static constexpr int DefaultStallTimeout = 30000; // milliseconds
    static constexpr int MaxRedirects = 5;

    // Downloads `url` (an http or https address; a bare path is taken on
    // `host` over https) to `destination`, showing the dialog on `parent`
    // while it runs. `host` names the server the download may be redirected
    // within (a host name, optionally with ":port").
    static QString download(const QString& url, const QString& destination, const QString& host,
                            QWidget* parent);

    explicit DlgHttpDownLoad(QWidget* parent = nullptr, int stallTimeout = DefaultStallTimeout);
    ~DlgHttpDownLoad() override;

    // One download under this dialog, as download() does; modal while it
    // runs, hidden again when it returns.
    QString fetch(const QString& url, const QString& destination, const QString& host);

public Q_SLOTS:
    // Cancels a running download (Cancel button, Escape, closing the window).
    void reject() override;

private Q_SLOTS:
    void readData();
    void showProgress(qint64 received, qint64 total);
    void stalled();
    void transferEnded();

private:
    void request(const QUrl& address);
    bool redirectAllowed(const QUrl& target) const;
    void fail(const QString& message);

    QNetworkAccessManager* m_manager;
    QTimer* m_stallTimer;
    QLabel* m_label;
    QProgressBar* m_bar;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QSaveFile> m_file; // the download while it runs
    QStringList m_hosts; // hosts a redirect may stay on
    QString m_error;
    int m_redirects = 0;
};
