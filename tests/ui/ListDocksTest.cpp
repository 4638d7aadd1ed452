// The sorted list of element names with its drag, the docks and the picture
// button.
#include "DWProperties.h"
#include "KCButton.h"
#include "KEltNamesMime.h"
#include "KStackedDW.h"
#include "ListViewUI.h"

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using Items = QStringList;

// Records the drags the view would run instead of running them.
class RecordingList : public ListViewUI
{
public:
    // The text of each drag's mime data, in the order the drags were started.
    QStringList dragTexts;
    // Every format each drag offered, appended into one flat list so a check can look for the
    // element-names format.
    QStringList dragFormats;

protected:
    // Overrides the hook the view calls to run a drag, so no platform drag loop blocks the test.
    // The QDrag is recorded and freed later through the event loop instead of being executed.
    void execDrag(QDrag* drag) override
    {
        dragTexts.append(drag->mimeData()->text());
        dragFormats.append(drag->mimeData()->formats());
        drag->deleteLater();
    }
};

// Builds a mouse event with matching local and global positions and delivers it synchronously, so
// the view's handlers have run before the next expectation. button is the button that changed;
// held is the button state after the event.
void sendMouse(QWidget* viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), viewport->mapToGlobal(QPointF(pos)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

TEST(ListViewUITest, KeepsNamesSortedAfterEachAddition)
{
    ListViewUI list;
    QStringList seen;
    // Copies the list inside the signal, which captures the order at the moment of emission,
    // before any sort.
    QObject::connect(&list, &ListViewUI::itemsAdded, [&] { seen = list.getItems(); });
    list.addItem(QStringLiteral("b"));
    // The second argument is a position. An index past the end puts the new name last, and the
    // negative one below puts "c" first; the sort runs only after the signal.
    list.addItem(QStringLiteral("a"), 5);
    EXPECT_EQ(list.getItems(), (Items{"a", "b"}));
    EXPECT_EQ(seen, (Items{"b", "a"})); // the receiver sees the list before the sort
    list.addItem(QStringLiteral("c"), -3);
    EXPECT_EQ(seen, (Items{"c", "a", "b"}));
    list.addItems({QStringLiteral("apple"), QStringLiteral("Zebra")});
    // The sort is case-sensitive, so uppercase "Zebra" comes before every lowercase name.
    EXPECT_EQ(list.getItems(), (Items{"Zebra", "a", "apple", "b", "c"}));
    EXPECT_EQ(list.getItem(0), QStringLiteral("Zebra"));
    // An out-of-range row gives a null string.
    EXPECT_TRUE(list.getItem(9).isNull());
}

TEST(ListViewUITest, RemovalsAndRenamesReportWhatTheyWereGiven)
{
    ListViewUI list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    QSignalSpy removed(&list, &ListViewUI::itemsRemoved);
    QSignalSpy added(&list, &ListViewUI::itemsAdded);

    // Removing an absent name still emits itemsRemoved with the name given, while the list stays
    // unchanged.
    list.removeItem(QStringLiteral("x"));
    EXPECT_EQ(list.getItems(), (Items{"a", "b", "c"}));
    // Known and unknown names are reported together in one emission, exactly as passed.
    list.removeItems({QStringLiteral("a"), QStringLiteral("y")});
    // removeRow reports the name that was at that row. After "a" is gone, row 0 holds "b".
    list.removeRow(0);
    ASSERT_EQ(removed.count(), 3);
    EXPECT_EQ(removed.at(0).at(0).toStringList(), (Items{"x"}));
    EXPECT_EQ(removed.at(1).at(0).toStringList(), (Items{"a", "y"}));
    EXPECT_EQ(removed.at(2).at(0).toStringList(), (Items{"b"}));
    EXPECT_EQ(list.getItems(), (Items{"c"}));

    removed.clear();
    // Renaming a name that is not in the list emits neither signal.
    list.renamedElement(QStringLiteral("nothere"), QStringLiteral("d"));
    EXPECT_EQ(removed.count() + added.count(), 0);
    // A rename works as a removal of the old name plus an addition of the new one, one signal
    // each.
    list.renamedElement(QStringLiteral("c"), QStringLiteral("A"));
    EXPECT_EQ(list.getItems(), (Items{"A"}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(added.count(), 1);
}

TEST(ListViewUITest, ClickSelectsOneItemAndLongLeftMovesDragIt)
{
    RecordingList list;
    // Sized so the three rows leave empty space at (10, 280) below them.
    list.resize(200, 300);
    list.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list.show();
    QWidget* viewport = list.viewport();
    const QPoint onB = list.visualRect(list.model()->index(1, 0)).center();
    const QPoint empty(10, 280);
    // Five pixels beyond the platform's drag threshold, measured along x only.
    const QPoint far(QApplication::startDragDistance() + 5, 0);

    sendMouse(viewport, QEvent::MouseButtonPress, onB, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(list.getSelectedItems(), (Items{"b"}));
    // A 1-pixel move with the left button held stays under the threshold.
    sendMouse(viewport, QEvent::MouseMove, onB + QPoint(1, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(list.dragTexts.isEmpty()); // shorter than the drag distance
    sendMouse(viewport, QEvent::MouseMove, onB + far, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(list.dragTexts, (Items{"b"}));
    // Besides plain text, the drag carries the element-names format.
    EXPECT_TRUE(list.dragFormats.contains(KEltNamesMime::format));
    // Releasing ends the gesture, so the next press starts a fresh one.
    sendMouse(viewport, QEvent::MouseButtonRelease, onB + far, Qt::LeftButton, Qt::NoButton);

    // A right press selects but never drags.
    const QPoint onC = list.visualRect(list.model()->index(2, 0)).center();
    // The right press still selects. The following move with the right button held must not add a
    // second recorded drag.
    sendMouse(viewport, QEvent::MouseButtonPress, onC, Qt::RightButton, Qt::RightButton);
    sendMouse(viewport, QEvent::MouseMove, onC + far, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(list.dragTexts.size(), 1);

    // A press on empty space clears the selection, and moving from there drags nothing.
    sendMouse(viewport, QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    // The press landed below the last row.
    EXPECT_TRUE(list.getSelectedItems().isEmpty());
    sendMouse(viewport, QEvent::MouseMove, empty + far, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(list.dragTexts.size(), 1);
    // None of these gestures removes or reorders names.
    EXPECT_EQ(list.getItems(), (Items{"a", "b", "c"}));
}

TEST(DocksTest, StackedDockKeepsItsPagesWhenAWidgetTakesItsPlace)
{
    KStackedDW dock;
    auto* first = new QWidget;
    auto* second = new QWidget;
    // Each added widget becomes a page of the dock's inner stack.
    dock.addWidget(first);
    dock.addWidget(second);
    dock.setCurrentIndex(1);
    EXPECT_EQ(dock.count(), 2);
    EXPECT_EQ(dock.stack()->currentWidget(), second);
    // While a stack page is current, the dock's content widget is the stack itself.
    EXPECT_EQ(dock.widget(), dock.stack());
    // The style sheet points the bar at a picture in the Qt resources.
    EXPECT_TRUE(dock.styleSheet().contains(QStringLiteral("url(:/Img/DWBar)")));

    auto* other = new QWidget;
    // A widget set this way replaces the stack as the dock's content and gives the dock its title,
    // yet the stack keeps both of its pages.
    dock.setCurrentWidget(other, QStringLiteral("Mix"));
    EXPECT_EQ(dock.widget(), other);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Mix"));
    EXPECT_EQ(dock.count(), 2);
    // Choosing a page index puts the stack back as the dock's content.
    dock.setCurrentIndex(0);
    EXPECT_EQ(dock.widget(), dock.stack());
    EXPECT_EQ(dock.stack()->currentWidget(), first);
}

TEST(DocksTest, PropertiesDockAlwaysHasContentAndATitle)
{
    DWProperties dock;
    // The default title, used when no content title is given.
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Propriétés"));
    // A null widget with an empty title still leaves some widget in the dock and keeps the default
    // title.
    dock.addCentralWidget(nullptr, QString());
    EXPECT_NE(dock.widget(), nullptr);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Propriétés"));
    auto* content = new QWidget;
    dock.addCentralWidget(content, QStringLiteral("Piste"));
    EXPECT_EQ(dock.widget(), content);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Piste"));
}

TEST(KCButtonTest, ShowsThePressedPictureOnlyWhilePressed)
{
    QPixmap normal(8, 8), pressed(8, 8);
    normal.fill(Qt::green);
    pressed.fill(Qt::red);
    KCButton button;
    // The 8 x 8 pictures are shown on a button sized to the given 16 x 16.
    button.setIcon(normal, pressed, QSize(16, 16));
    EXPECT_EQ(button.size(), QSize(16, 16));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    // Renders the button afresh on each call, so the centre pixel reflects the picture for the
    // current state.
    const auto centre = [&] { return button.grab().toImage().pixelColor(8, 8); };

    EXPECT_EQ(centre(), QColor(Qt::green));
    sendMouse(&button, QEvent::MouseButtonPress, {8, 8}, Qt::LeftButton, Qt::LeftButton);
    // While the left button is down, the pressed picture is shown.
    EXPECT_EQ(centre(), QColor(Qt::red));
    sendMouse(&button, QEvent::MouseButtonRelease, {8, 8}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(centre(), QColor(Qt::green));
    // The press and release at the same point count as a single click.
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
