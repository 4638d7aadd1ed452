// The Qlmix view: creating, renaming, deleting and reopening named mixes
// through its dialogs, the three editing steps and the level list.
#include "DlgSingleInputUI.h"
#include "EqualisationUi.h"
#include "FacadeFixture.h"
#include "KAudioFilePlayer.h"
#include "KButton.h"
#include "KCheckMixTV.h"
#include "KCheckableTreeModel.h"
#include "KMasterMix.h"
#include "KSliderTime.h"
#include "KSliderVol.h"
#include "KSuperUI.h"
#include "KVolumeUI.h"
#include "KVolumeWdg.h"
#include "MiniPlayerUI.h"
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
#include <QToolBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

    // The user ticks or unticks an element's box in the track tree.
    void tick(const QString& name)
    {
        KCheckMixTV* tree = view.mixTree();
        tree->setCurrentIndex(tree->getKModel()->getIndex(name));
        QTest::keyClick(tree, Qt::Key_Space);
    }

    // A mix holding the tracks, stored through the page and open in step 1.
    void storedMix(const QString& name, const QStringList& tracks)
    {
        create(name);
        for (const QString& track : tracks)
            tick(track);
        QMetaObject::invokeMethod(&view, "save_slot");
        ASSERT_FALSE(view.saveCheck());
    }

    QSlider* masterControl(const char* name)
    {
        return view.getSuperUI()->getMasterMix()->findChild<QSlider*>(QLatin1String(name));
    }

    QSlider* fader(const QString& elt)
    {
        KVolumeWdg* strip = view.getSuperUI()->getVolumeUI()->strip(elt);
        return strip ? strip->findChild<QSlider*>(QStringLiteral("levelSlider")) : nullptr;
    }

    // What the document stores for the mix: its tracks, their levels, the
    // master and the equalisation (applying the mix to read it).
    QString stored(const QString& mix)
    {
        fx.doc.setCurrentMix(mix);
        QStringList parts;
        for (const QString& track : fx.doc.getPlayedTracks())
            parts << track + "@" + QString::number(fx.doc.getElementLevel(track));
        parts << "master " + QString::number(fx.doc.getMixLevel(mix)) + " " +
                     QString::number(fx.doc.getMixPan(mix));
        const QMap<int, double> eq = fx.doc.getMixMastering(mix);
        for (auto it = eq.cbegin(); it != eq.cend(); ++it)
            parts << QString::number(it.key()) + ":" + QString::number(it.value());
        return parts.join(", ");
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

// The master level and pan are the mix's: moving between the steps keeps
// them, a change of them alone is an edit the page asks about, and storing
// the mix keeps them.
TEST_F(MixView, MasterChangesSurviveTheStepsAndAreEdits)
{
    storedMix("one", {"a"});
    view.nextButton()->click();
    masterControl("masterLevelSlider")->setValue(-60);
    masterControl("masterPanSlider")->setValue(30);
    EXPECT_TRUE(view.saveCheck());
    view.previousButton()->click();
    view.nextButton()->click();
    view.nextButton()->click();
    view.previousButton()->click();
    EXPECT_EQ(masterControl("masterLevelSlider")->value(), -60);
    EXPECT_EQ(masterControl("masterPanSlider")->value(), 30);
    // A tick resets the document's working master; the page's stays.
    view.previousButton()->click();
    tick("b");

    MessageBoxAnswerer answers({QMessageBox::YesRole});
    EXPECT_TRUE(view.currentMixChanged(QString()));
    EXPECT_EQ(answers.texts(), QStringList{"Voulez-vous enregistrer ce Qlmix \"one\" ?"});
    EXPECT_EQ(fx.doc.getMixLevel("one"), -60);
    EXPECT_DOUBLE_EQ(fx.doc.getMixPan("one"), 0.3);
}

// Whatever the user changed in the mix open, answering No leaves the stored
// mix as it was and shows it again; Yes stores the change.
TEST_F(MixView, NoDropsEveryKindOfEditAndYesStoresIt)
{
    struct Edit {
        const char* what;
        int step;
        std::function<void()> act;
    };
    const QList<Edit> edits = {
        {"track ticked", 0, [this] { tick("b"); }},
        {"track level", 1, [this] { fader("a")->setValue(-90); }},
        {"master level", 1, [this] { masterControl("masterLevelSlider")->setValue(-45); }},
        {"equaliser", 2, [this] { view.equaliser()->bands()[1]->gainDial()->setValue(5); }},
    };
    int n = 0;
    for (const Edit& edit : edits) {
        for (QMessageBox::ButtonRole answer : {QMessageBox::NoRole, QMessageBox::YesRole}) {
            const QString mix = QStringLiteral("m%1").arg(++n);
            storedMix(mix, {"a"});
            const QString before = stored(mix);
            view.mixList()->selectName(mix);
            view.modifyAction()->trigger();
            for (int step = 0; step < edit.step; ++step)
                view.nextButton()->click();
            edit.act();
            ASSERT_TRUE(view.saveCheck()) << edit.what;
            MessageBoxAnswerer answers({answer});
            EXPECT_TRUE(view.currentMixChanged(QString()));
            EXPECT_EQ(answers.texts().size(), 1) << edit.what;
            EXPECT_FALSE(view.saveCheck());
            if (answer == QMessageBox::NoRole) {
                // Shown again as stored: the working state is the mix's.
                EXPECT_EQ(fx.doc.getPlayedTracks(), QStringList{"a"}) << edit.what;
                EXPECT_EQ(stored(mix), before) << edit.what;
            } else {
                EXPECT_NE(stored(mix), before) << edit.what;
            }
        }
    }
}

// Opening a mix, and the rules choosing for the player, are no edits of the
// user: no question follows. What the rules change is told, with the rule.
TEST_F(MixView, OnlyTheUsersEditsAskAndTheRulesChangesAreTold)
{
    ASSERT_FALSE(fx.doc.createImply("a", {"b"}, "a needs b").isEmpty());
    storedMix("one", {"a"});
    ASSERT_EQ(fx.doc.getPlayedTracks(), (QStringList{"a", "b"}));
    view.initUI();
    view.mixList()->selectName("one");
    EXPECT_FALSE(view.saveCheck());
    {
        MessageBoxAnswerer answers;
        create("two");
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join("|").toStdString();
    }
    EXPECT_TRUE(view.ruleNotice()->isHidden());

    // The user's tick brings the implied track: an edit, and the rule named.
    tick("a");
    EXPECT_TRUE(fx.doc.isPlay("b"));
    EXPECT_TRUE(view.saveCheck());
    EXPECT_FALSE(view.ruleNotice()->isHidden());
    EXPECT_TRUE(view.ruleNotice()->text().contains("« b » ajoutée"))
        << view.ruleNotice()->text().toStdString();
    EXPECT_TRUE(view.ruleNotice()->text().contains("implication « a needs b »"));

    // The player repairs a selection that breaks the rule: told, no edit.
    {
        MessageBoxAnswerer answers({QMessageBox::NoRole});
        create("three");
    }
    fx.doc.setEltStatus("a", true, false);
    EXPECT_FALSE(view.saveCheck());
    view.getMiniPlayer()->playButton()->click();
    view.getMiniPlayer()->stop();
    EXPECT_TRUE(fx.doc.isPlay("b"));
    EXPECT_FALSE(view.saveCheck());
    EXPECT_TRUE(view.ruleNotice()->text().contains("« b » ajoutée"));
    EXPECT_TRUE(view.ruleNotice()->text().contains("implication « a needs b »"));
}

// A click on a mix shows it, ready to play; "Modifier" or a double click
// opens it in the three steps.
TEST_F(MixView, AClickShowsTheMixAndModifyOpensItsSteps)
{
    view.resize(1280, 720);
    view.show();
    storedMix("one", {"a"});
    storedMix("two", {"b"});
    view.initUI();
    EXPECT_FALSE(view.isActive());

    KListWidget* list = view.mixList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->findName("one")).center());
    EXPECT_EQ(view.currentMix(), "one");
    EXPECT_TRUE(view.isActive()) << "the player may play it";
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(fx.doc.getPlayedTracks(), QStringList{"a"});
    EXPECT_EQ(view.pages()->currentIndex(), 1);
    EXPECT_TRUE(view.getSuperUI()->isVisible());
    EXPECT_NE(fader("a"), nullptr) << "its level on the desk";
    EXPECT_TRUE(view.stepLabel()->text().contains("one"));

    view.modifyAction()->trigger();
    EXPECT_TRUE(view.isEditing());
    EXPECT_EQ(view.pages()->currentIndex(), 0);
    EXPECT_TRUE(view.mixTree()->isVisible());

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->findName("two")).center());
    EXPECT_EQ(view.currentMix(), "two");
    EXPECT_TRUE(view.isEditing());
    EXPECT_EQ(fx.doc.getPlayedTracks(), QStringList{"b"});
}

// The buttons show their whole text and keep clear of the window's edge; the
// player has room for its position slider and its time display.
TEST_F(MixView, ButtonsAndPlayerHaveTheRoomTheyNeed)
{
    view.resize(1280, 720);
    view.show();
    create("one");
    for (QPushButton* button :
         {view.createButton(), view.nextButton(), view.previousButton(), view.saveButton()})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    const QRect next(view.nextButton()->mapTo(&view, QPoint()), view.nextButton()->size());
    EXPECT_LE(next.right(), view.width() - 8);

    MiniPlayerUI* player = view.getMiniPlayer();
    for (QWidget* part : {static_cast<QWidget*>(player->timeLabel()),
                          static_cast<QWidget*>(player->timeSlider())}) {
        EXPECT_TRUE(part->isVisibleTo(&view));
        const QRect shown(part->mapTo(&view, QPoint()), part->size());
        EXPECT_TRUE(view.rect().contains(shown)) << part->objectName().toStdString();
        EXPECT_TRUE(QRect(QPoint(), player->size()).contains(part->geometry()))
            << part->objectName().toStdString();
    }
    EXPECT_GE(player->timeSlider()->width(), 200);
    // Every action of the list's tool bar is on it, none behind an extension.
    for (QAction* action : view.toolBar()->actions())
        EXPECT_TRUE(view.toolBar()->widgetForAction(action)->isVisible())
            << action->text().toStdString();
}

// Stopping the player leaves no meter lit.
TEST_F(MixView, StoppingThePlayerClearsTheMeters)
{
    storedMix("one", {"a"});
    view.nextButton()->click();
    ASSERT_NE(fader("a"), nullptr);
    view.getSuperUI()->updateSliders({{"a", {-20.0, -20.0}}}, -20.0, -20.0);
    view.getMiniPlayer()->stopButton()->click();
    KVolumeWdg* strip = view.getSuperUI()->getVolumeUI()->strip("a");
    for (QSlider* meter :
         {strip->findChild<QSlider*>("jaugeLeft"), view.getSuperUI()->getMasterMix()->jaugeLeft()})
        EXPECT_EQ(meter->value(), meter->minimum());
}

// The preview hears the master of the mix being edited, as the mix will be
// rendered: the master meter follows the Qlmix page's master fader.
TEST_F(MixView, ThePreviewHearsTheMasterFader)
{
    storedMix("one", {"a"});
    view.nextButton()->click();
    MiniPlayerUI* bar = view.getMiniPlayer();
    KAudioFilePlayer* player = bar->getKAFPlayer();
    // The master meter over the track's, in level steps: the master's gain.
    double gain = std::nan("");
    QObject listener;
    QObject::connect(player, &KAudioFilePlayer::newStatsView, &listener,
                     [&gain](const QMap<QString, QList<double>>& levels, double left, double) {
                         const double track = levels.value("a").value(0, -240.0);
                         if (track > -200.0 && left > -240.0)
                             gain = left - track;
                     });
    const auto settlesAt = [&gain](double wanted) {
        for (int wait = 0; wait < 200 && !(std::fabs(gain - wanted) < 2.0); ++wait)
            QTest::qWait(50);
        return std::fabs(gain - wanted) < 2.0;
    };
    bar->repeatButton()->click();
    bar->playButton()->click();
    ASSERT_NE(player->getState(), KAudioFilePlayer::Stopped) << player->lastError().toStdString();
    for (int wait = 0; wait < 200 && std::isnan(gain); ++wait)
        QTest::qWait(50);
    ASSERT_FALSE(std::isnan(gain)) << "no meter while playing";
    const double unity = gain;

    masterControl("masterLevelSlider")->setValue(-90);
    EXPECT_TRUE(settlesAt(unity - 90.0)) << "master gain heard: " << gain - unity;
    // The document's own master (the Mix-rules page's) is not the mix's.
    fx.doc.setMasterLvl(-30);
    QTest::qWait(300);
    EXPECT_TRUE(settlesAt(unity - 90.0)) << "master gain heard: " << gain - unity;
    bar->stop();
}

} // namespace
