/*
 * Exercises the kit's small dialogs on their own, without a main window. Each test builds a
 * dialog, drives it through its setters, actions or simulated key clicks, and checks its buttons,
 * fields and result code. Modal runs are answered by zero-delay timers queued before exec() or the
 * static opener, so each click lands once the dialog's event loop is running. The about-box and
 * check-box tests also show their widgets and read geometry and pixels, so they need a platform
 * that can expose windows.
 */
#include "DlgAbout.h"
#include "DlgInputUI.h"
#include "DlgSingleInputUI.h"
#include "KCheckBoxDlg.h"
#include "KTagEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The checker handed to the input dialog. A value made only of spaces counts as empty, so "  "
// keeps OK disabled.
bool notEmpty(const QString& text)
{
    return !text.trimmed().isEmpty();
}

TEST(InputDialog, CheckerFollowsEveryKeystrokeOfTheSecondField)
{
    DlgInputUI dialog;
    // OK starts disabled because the checker already rejects the empty second field before
    // anything is typed.
    dialog.setValuesChecker(notEmpty);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    auto* second = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit2"));
    auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit1"));
    // keyClicks sends real key events, so this checks that the checker runs on each edit rather
    // than on a commit.
    QTest::keyClicks(second, QStringLiteral("G"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    second->clear();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    // Called between the two edits, so the last expectation also holds with the tool button
    // hidden.
    dialog.setToolButtonUnVisible();
    QTest::keyClicks(first, QStringLiteral("x"));
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "the first field is never checked";
}

TEST(InputDialog, CancelEmptiesBothFields)
{
    DlgInputUI dialog;
    dialog.setTexts(QStringLiteral("a"), QStringLiteral("b"));
    // cancelAction both clears the texts and rejects, so getTexts gives two null strings instead
    // of the "a" and "b" set before.
    dialog.cancelAction();
    EXPECT_EQ(dialog.getTexts(), (QStringList{QString(), QString()}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(InputDialog, StaticFormReturnsTheTextsWhenAccepted)
{
    QString one = QStringLiteral("Group"), two = QStringLiteral("2");
    // Queued before the blocking call. With zero delay it runs once the dialog's loop spins, finds
    // the visible DlgInputUI among the top-level widgets and accepts it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<DlgInputUI*>(w); d && d->isVisible())
                d->okAction();
    });
    // The two QString pointers seed the fields. Accepted unchanged, the returned list holds the
    // same two values.
    EXPECT_EQ(DlgInputUI::openInputDialog(QStringLiteral("Name"), QStringLiteral("Count"), &one,
                                          &two, nullptr),
              (QStringList{QStringLiteral("Group"), QStringLiteral("2")}));
}

TEST(SingleInputDialog, CancelRestoresWhatTheCallerSet)
{
    DlgSingleInputUI dialog;
    dialog.setText(QStringLiteral("Verse"));
    dialog.setChecked(true);
    dialog.lineEdit()->setText(QStringLiteral("Chorus"));
    dialog.checkBox()->setChecked(false);
    // Cancel brings back the values given through setText and setChecked, discarding the direct
    // edits made afterwards to the line edit and the check box.
    dialog.cancelAction();
    EXPECT_EQ(dialog.getText(), QStringLiteral("Verse"));
    EXPECT_TRUE(dialog.isChecked());
    // Disabling the check box hides it and makes isChecked report false, even though it was
    // checked.
    dialog.setEnabledCheckBox(false);
    EXPECT_TRUE(dialog.checkBox()->isHidden());
    EXPECT_FALSE(dialog.isChecked());
}

TEST(CheckBoxDialog, IgnoreAllIsAThirdAnswer)
{
    KCheckBoxDlg twoButtons(QStringLiteral("Title"), QStringLiteral("Convert?"),
                            QStringLiteral("Remember"), QStringLiteral("Yes"),
                            QStringLiteral("No"), true, nullptr);
    // Without the last constructor argument the third button stays hidden. The true argument
    // starts the remember box checked.
    EXPECT_TRUE(twoButtons.ignoreAllButton()->isHidden());
    EXPECT_TRUE(twoButtons.isChecked());

    KCheckBoxDlg three(QStringLiteral("Title"), QString(), QStringLiteral("Remember"),
                       QStringLiteral("Yes"), QStringLiteral("No"), false, nullptr,
                       QStringLiteral("No to all"));
    EXPECT_FALSE(three.ignoreAllButton()->isHidden());
    // The timer's context is the dialog itself, so the click is queued into exec()'s own loop.
    // exec then returns IgnoreAll, a code apart from Accepted and Rejected.
    QTimer::singleShot(0, &three, [&] { three.ignoreAllButton()->click(); });
    EXPECT_EQ(three.exec(), KCheckBoxDlg::IgnoreAll);
    // The same dialog can be run again, and its accept button gives the usual Accepted code.
    QTimer::singleShot(0, &three, [&] { three.acceptButton()->click(); });
    EXPECT_EQ(three.exec(), QDialog::Accepted);
}

TEST(AboutBox, ShowsVersionAndNoticeInTheLanguage)
{
    // The language code chooses both the notice text and the colour in the OK button's style
    // sheet: EN gives #FF9900, FR gives #99FF00.
    DlgAbout english(QString(), QStringLiteral("Quelm Vantrel Pro"), QStringLiteral("1.0.0"),
                     QString(), QStringLiteral("EN"), nullptr);
    EXPECT_TRUE(english.versionLabel()->text().contains(QStringLiteral("1.0.0")));
    EXPECT_TRUE(english.notice()->toPlainText().contains(QStringLiteral("All rights reserved")));
    EXPECT_TRUE(english.okButton()->styleSheet().contains(QStringLiteral("#FF9900")));
    DlgAbout french(QString(), QStringLiteral("Quelm Player"), QStringLiteral("1.0.0"), QString(),
                    QStringLiteral("FR"), nullptr);
    EXPECT_TRUE(french.notice()->toPlainText().contains(QStringLiteral("Tous droits")));
    EXPECT_TRUE(french.okButton()->styleSheet().contains(QStringLiteral("#99FF00")));
}

// The box is the picture's size: the picture is drawn once, and the button
// stands below the notice, clear of the logo at the top.
TEST(AboutBox, TakesThePicturesSizeWithTheButtonBelowTheNotice)
{
    // The picture lives in a temporary directory that is removed when the test ends.
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("about.png"));
    QPixmap picture(500, 400);
    picture.fill(Qt::transparent);
    ASSERT_TRUE(picture.save(image));
    DlgAbout box(image, QStringLiteral("Quelm Vantrel Pro"), QStringLiteral("1.0.0"), QString(),
                 QStringLiteral("EN"), nullptr);
    box.show();
    // The size is checked right after show, before the window is exposed, so the box must already
    // take the picture's 500 x 400 when it is built.
    EXPECT_EQ(box.size(), QSize(500, 400));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect notice = box.notice()->geometry();
    const QRect ok = box.okButton()->geometry();
    EXPECT_GE(box.versionLabel()->y(), 100) << "below the logo";
    EXPECT_GT(ok.top(), notice.bottom());
    EXPECT_LE(ok.bottom(), box.height());
    // The transparent corners of the picture are painted over, not left open.
    const QColor corner = box.grab().toImage().pixelColor(1, 1);
    EXPECT_EQ(corner.alpha(), 255);
}

// The question stands clear of the box's edges.
TEST(CheckBoxDialog, TheQuestionHasRoomAroundIt)
{
    KCheckBoxDlg dialog(QStringLiteral("Conversion"), QStringLiteral("La piste est en stéréo."),
                        QStringLiteral("Se souvenir"), QStringLiteral("Convertir"),
                        QStringLiteral("Ignorer"), false, nullptr, QString());
    dialog.show();
    // findChild returns the first QLabel child, which the test takes to be the question.
    QLabel* question = dialog.findChild<QLabel*>();
    ASSERT_NE(question, nullptr);
    // 10 pixels from the left and top edges is the smallest margin accepted.
    EXPECT_GE(question->x(), 10);
    EXPECT_GE(question->y(), 10);
    // The dialog was shown without exec, so reject closes it before it goes out of scope.
    dialog.reject();
}

TEST(TagEditor, ExtendedTagsFillRowsOfPairs)
{
    KTagEditor editor;
    editor.setTitle(QStringLiteral("Song"), false);
    // The flat list is read as name, value pairs: Mood/Calm fill row 0 and Key/A fill row 1, with
    // each name in column 0.
    editor.setExtendedTags({QStringLiteral("Mood"), QStringLiteral("Calm"), QStringLiteral("Key"),
                            QStringLiteral("A")});
    EXPECT_EQ(editor.getTitle(), QStringLiteral("Song"));
    auto* name = qobject_cast<QLabel*>(editor.extendedTags()->itemAtPosition(1, 0)->widget());
    ASSERT_NE(name, nullptr);
    // The name label gets " :" appended, so "Key" shows as "Key :".
    EXPECT_EQ(name->text(), QStringLiteral("Key :"));
}

} // namespace
