#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class KUrlLabel;
class QGridLayout;

// What the user is offered when no project is open: a new project, the
// recent projects, a project file to look for, the news and the
// documentation. At most one exists at a time; open() replaces it.
class DlgOpenVantrel : public QDialog
{
    Q_OBJECT

public:
    // Replaces any open instance by a new one on the parent and runs it.
    static void open(QWidget* parent);
    // Ends the current instance, if any (result 0), and deletes it.
    static void closeInstance();
    // The instance shown now; null when none.
    static DlgOpenVantrel* instance();

    // The recent-project list (title, path pairs) read when it was built.
    QStringList recentProjects() const { return m_recentProjects; }
    // The clickable texts: the entries first, then one per recent project.
    QList<KUrlLabel*> links() const;

public Q_SLOTS:
    void newProject();
    void openProject();
    void openNews();
    void openDoc();
    void recentPrjClicked(QString path);

private:
    explicit DlgOpenVantrel(QWidget* parent);
    KUrlLabel* addEntry(QGridLayout* grid, int row, const QString& icon, const QString& text,
                        const QString& toolTip);

    QStringList m_recentProjects;
    QList<KUrlLabel*> m_entries;
    QList<KUrlLabel*> m_recentLabels;
    static QPointer<DlgOpenVantrel> s_instance;
};
