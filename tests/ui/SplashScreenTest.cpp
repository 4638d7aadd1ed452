#include "KSplashScreen.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(SplashScreen, WithoutTextAndBusyBarOnlyAppendsLines)
{
    KSplashScreen splash{QString(), QString()};
    splash.start();
    splash.setPrgText(QStringLiteral("first"), 40);
    splash.setPrgText(QStringLiteral("second"), 60);

    EXPECT_TRUE(splash.label()->isHidden());
    EXPECT_TRUE(splash.progressBar()->isHidden());
    EXPECT_EQ(splash.progressBar()->value(), 0);
    EXPECT_EQ(splash.messageList()->toPlainText(), QStringLiteral("first\nsecond\n"));
    EXPECT_TRUE(splash.messageList()->isReadOnly());
    splash.finish();
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashScreen, BusyBarTakesValuesAndWrapsAtItsMaximum)
{
    KSplashScreen splash(QString(), QStringLiteral("Quelm"));
    splash.activePrg(true);
    splash.start();
    splash.setPrgText(QStringLiteral("loading"), 99);

    EXPECT_FALSE(splash.label()->isHidden());
    EXPECT_FALSE(splash.progressBar()->isHidden());
    EXPECT_EQ(splash.progressBar()->value(), 99);
    QMetaObject::invokeMethod(&splash, "timeout_slot");
    QMetaObject::invokeMethod(&splash, "timeout_slot");
    EXPECT_EQ(splash.progressBar()->value(), splash.progressBar()->minimum());
    splash.finish();
}

TEST(SplashScreen, PictureGivesItsSizeAndListMovesOntoIt)
{
    QImage image(120, 80, QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("splash.png"));
    ASSERT_TRUE(image.save(path));

    KSplashScreen splash(path, QString());
    splash.setListGeometry(QRect(10, 20, 50, 30));
    EXPECT_EQ(splash.size(), QSize(120, 80));
    EXPECT_EQ(splash.messageList()->geometry(), QRect(10, 20, 50, 30));
}
