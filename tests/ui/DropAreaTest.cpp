/*
 * Drives the drop area and the item delegate without a drag: a small subclass calls the protected
 * dropEvent directly with mime data it is given, and a spy on dropOnRoot records what the area
 * emits. The data comes either from KEltNamesMime or as plain text. The delegate test reads the
 * row size hint and the line colour it was given.
 */
#include "KCItemDeleg.h"
#include "KDropArea.h"
#include "KEltNamesMime.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Without a real drag in progress Qt delivers no drop event, so the test
// hands the event to the handler itself.
class DropTarget : public KDropArea
{
public:
    void drop(QMimeData* data)
    {
        // The event only points at the mime data; the caller owns it and must keep it alive until
        // dropEvent returns.
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
};

} // namespace

TEST(DropArea, EmitsTheDroppedElementNames)
{
    DropTarget area;
    QSignalSpy spy(&area, &KDropArea::dropOnRoot);
    std::unique_ptr<QMimeData> data(
        KEltNamesMime::create({QStringLiteral("Drums"), QString(), QStringLiteral("Bass 2")}));

    // The empty name between the two real ones is expected to be dropped, so the signal carries
    // exactly two names, in their original order.
    area.drop(data.get());

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("Drums"), QStringLiteral("Bass 2")}));
}

TEST(DropArea, IgnoresDropsOfOtherFormats)
{
    DropTarget area;
    QSignalSpy spy(&area, &KDropArea::dropOnRoot);
    QMimeData plain;
    plain.setText(QStringLiteral("Drums"));

    area.drop(&plain);

    // Plain text is not the element-names format, so the area emits nothing.
    EXPECT_EQ(spy.count(), 0);
}

TEST(ItemDelegate, RowsAreTwentyPixelsHigh)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("Guitar")));
    KCItemDeleg delegate;
    delegate.setLineColor(Qt::white);

    QStyleOptionViewItem option;
    // The height of 20 holds even for a default-constructed option.
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)).height(), 20);
    EXPECT_EQ(delegate.lineColor(), QColor(Qt::white));
}
