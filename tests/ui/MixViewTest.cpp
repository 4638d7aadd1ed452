// The Qlmix view: creating, renaming, deleting and reopening named mixes
// through its dialogs, the three editing steps and the level list.
#include "DlgSingleInputUI.h"
#include "EqualisationUi.h"
#include "FacadeFixture.h"
#include "KListWidget.h"
#include "MainEqualsUi.h"
#include "MessageBoxAnswerer.h"
#include "MixViewUI.h"
#include "ModalDriver.h"

#include <QDial>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace
{

// Answers the next mix-name dialog with a name (and the default box).
void answerName(const QString& name, bool asDefault = false)
{
    onModal<DlgSingleInputUI>([name, asDefault](DlgSingleInputUI* dialog) {
        dialog->setText(name);
        dialog->setChecked(asDefault);
        dialog->okAction();
    });
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

class MixView : public ::testing::Test
{
protected:
    void SetUp() override { fx.group("G", {"a", "b"}); }

    void create(const QString& name, bool asDefault = false)
    {
        answerName(name, asDefault);
        view.createMix();
    }

    FacadeFixture fx;
    MixViewUI view{&fx.doc, nullptr};
};

TEST_F(MixView, InvalidNamesOnCreateWarnAndCancelLeavesNoMix)
{
    create("one");
    for (const QString& bad : {QString(), QStringLiteral("one"), QStringLiteral("a<b")}) {
        MessageBoxAnswerer answers;
        onModal<DlgSingleInputUI>([bad](DlgSingleInputUI* dialog) {
            dialog->setText(bad);
            onModal<DlgSingleInputUI>([](DlgSingleInputUI* again) { again->cancelAction(); });
            dialog->okAction();
        });
        view.createMix();
        EXPECT_EQ(answers.texts(), QStringList{"Nom d'Qlmix invalide !"}) << bad.toStdString();
        EXPECT_EQ(fx.doc.getMixNames(), QStringList{"one"});
    }
}

TEST_F(MixView, DefaultSuffixFollowsCreateAndRename)
{
    create("one");
    create("two", true);
    const QString suffix = view.mixList()->defaultSuffix();
    EXPECT_EQ(itemTexts(view.mixList()), (QStringList{"one", "two" + suffix}));
    EXPECT_EQ(view.mixList()->currentName(), "two");
    EXPECT_TRUE(view.mixList()->findName("two")->font().bold());
    EXPECT_FALSE(view.mixList()->findName("one")->font().bold());

    answerName("zwei", true);
    QMetaObject::invokeMethod(&view, "modifyItem", Q_ARG(QString, "two"));
    EXPECT_EQ(itemTexts(view.mixList()), (QStringList{"one", "zwei" + suffix}));
    EXPECT_EQ(view.currentMix(), "zwei");
    EXPECT_EQ(fx.doc.getDefaultMix(), "zwei");
}

TEST_F(MixView, DeletingTheOpenMixReturnsToFirstPage)
{
    create("one");
    fx.doc.setEltStatus("a", true, false);
    view.nextButton()->click();
    ASSERT_EQ(view.pages()->currentIndex(), 1);

    MessageBoxAnswerer answers({QMessageBox::YesRole});
    QMetaObject::invokeMethod(&view, "removeMixWithConfirm", Q_ARG(QString, "one"));
    EXPECT_TRUE(fx.doc.getMixNames().isEmpty());
    EXPECT_EQ(view.mixList()->count(), 0);
    EXPECT_EQ(view.pages()->currentIndex(), 0);
    EXPECT_FALSE(view.nextButton()->isEnabled());
    EXPECT_FALSE(view.previousButton()->isEnabled());
    EXPECT_TRUE(view.currentMix().isEmpty());
}

TEST_F(MixView, StepsRefuseToGoPastEitherEnd)
{
    create("one");
    QStringList titles;
    auto catchTitle = [&titles] {
        onModal<QMessageBox>([&titles](QMessageBox* box) {
            titles << box->windowTitle() + "|" + box->text();
            box->accept();
        });
    };
    catchTitle();
    QMetaObject::invokeMethod(&view, "previousPage");
    view.nextButton()->click();
    view.nextButton()->click();
    EXPECT_EQ(view.pages()->currentIndex(), 2);
    EXPECT_TRUE(view.nextButton()->isHidden());
    EXPECT_FALSE(view.saveButton()->isHidden());
    catchTitle();
    QMetaObject::invokeMethod(&view, "nextPage");
    EXPECT_EQ(titles, (QStringList{"Action impossible|", "Action impossible|"}));
    EXPECT_EQ(view.pages()->currentIndex(), 2);
}

TEST_F(MixView, LevelListHasOneBlockPerDepthWithThePlayedElements)
{
    create("one");
    fx.doc.setEltStatus("a", true, false);
    QStringList expected{"Toutes les pistes", "--------------------- ", "Niveau 1"};
    for (const QString& name : fx.doc.getEltsInNthDepth(0))
        if (fx.doc.isPlay(name))
            expected << "    - " + name;
    expected << "--------------------- " << "Niveau 2" << "    - a";
    EXPECT_EQ(itemTexts(view.levelList()), expected);
    const auto ranges = view.levelRanges();
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_EQ(ranges[0], qMakePair(0, 1));
    EXPECT_EQ(ranges[1].second, expected.indexOf("Niveau 2") - 1);
    EXPECT_EQ(ranges[2], qMakePair(int(expected.indexOf("Niveau 2")), int(expected.size()) - 1));
}

TEST_F(MixView, EmptyEqualisationOpensFlatAndChangesReachTheDocument)
{
    create("one");
    fx.doc.setEltStatus("a", true, false);
    ASSERT_NE(view.equaliser(), nullptr);
    const QList<EqualisationUi*> bands = view.equaliser()->bands();
    ASSERT_EQ(bands.size(), 4);
    const int edges[] = {20, 100, 1000, 20000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bands[i]->getFrequency(), edges[i]);
        EXPECT_EQ(bands[i]->getAmplitude(), 0);
    }

    view.setSaveCheck(false);
    bands[2]->gainDial()->setValue(6);
    EXPECT_TRUE(view.saveCheck());
    EXPECT_DOUBLE_EQ(fx.doc.getMixMastering("one").value(1000), 6.0);
}

// Three mixes built through the steps keep their tracks, master level and
// equalisation when each is opened again.
TEST_F(MixView, ThreeMixesReopenWithTheirTracksLevelsAndEqualisation)
{
    const QStringList names{"alpha", "beta", "gamma"};
    const QStringList tracks{"a", "b", "a"};
    for (int i = 0; i < 3; ++i) {
        create(names[i], i == 1);
        fx.doc.setEltStatus(tracks[i], true, false);
        view.nextButton()->click();
        QMetaObject::invokeMethod(&view, "masterLvlChanged_slot", Q_ARG(int, -10 * (i + 1)));
        view.nextButton()->click();
        view.equaliser()->bands()[1]->gainDial()->setValue(i + 1);
        view.saveButton()->click();
        EXPECT_FALSE(view.isActive());
        EXPECT_FALSE(view.saveCheck());
    }
    EXPECT_EQ(fx.doc.getDefaultMix(), "beta");
    for (int i = 0; i < 3; ++i) {
        view.mixList()->selectName(names[i]);
        EXPECT_TRUE(view.isActive());
        EXPECT_TRUE(fx.doc.isPlay(tracks[i])) << i;
        EXPECT_EQ(fx.doc.getPlayedTracks().size(), 1) << i;
        EXPECT_EQ(fx.doc.getMixLevel(names[i]), -10 * (i + 1));
        EXPECT_EQ(view.equaliser()->bands()[1]->getAmplitude(), i + 1);
        EXPECT_FALSE(view.saveCheck());
    }
}

TEST_F(MixView, SavingWithoutTracksWarnsAndKeepsTheCheck)
{
    create("one");
    view.setSaveCheck(true);
    MessageBoxAnswerer answers;
    QMetaObject::invokeMethod(&view, "save_slot");
    EXPECT_EQ(answers.texts(), QStringList{"Sélectionnez vos pistes !"});
    EXPECT_TRUE(view.saveCheck());
}

} // namespace
