// Draws the program's artwork and writes the resource collections that rcc packs:
//   <out>/<group>/<name>.png  one picture per piece
//   <out>/QuelmDream.qrc      every picture but the splash ones (the external file)
// The splash pictures (group "Intern") are compiled into the programs.
#include "ArtPiece.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QMap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Text needs a font database, hence a GUI application, but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QList<ArtPiece> pieces;
    addImgPieces(pieces);
    addTabsPieces(pieces);
    addWindowPieces(pieces);
    addSlidersPieces(pieces);
    addEqualPieces(pieces);
    addInternPieces(pieces);

    QDir out(QString::fromLocal8Bit(argv[1]));
    QMap<QString, QStringList> filesByGroup; // resource folder -> qrc lines
    for (const ArtPiece& piece : pieces) {
        if (!out.mkpath(piece.group)) {
            fprintf(stderr, "cannot create %s\n", qPrintable(out.filePath(piece.group)));
            return 1;
        }
        QImage image(piece.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            piece.draw(painter, piece.size);
        }
        QString file = piece.group + QLatin1Char('/') + piece.name + QStringLiteral(".png");
        if (!image.save(out.filePath(file), "PNG")) {
            fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
        if (piece.group != QLatin1String("Intern"))
            filesByGroup[piece.group] << QStringLiteral("    <file alias=\"%1\">%2</file>\n")
                                             .arg(piece.name, file);
    }

    QString qrc = QStringLiteral("<RCC>\n");
    for (auto group = filesByGroup.cbegin(); group != filesByGroup.cend(); ++group) {
        qrc += QStringLiteral("  <qresource prefix=\"/%1\">\n").arg(group.key());
        qrc += group.value().join(QString());
        qrc += QStringLiteral("  </qresource>\n");
    }
    qrc += QStringLiteral("</RCC>\n");

    QFile qrcFile(out.filePath(QStringLiteral("QuelmDream.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        qrcFile.write(qrc.toUtf8()) < 0) {
        fprintf(stderr, "cannot write %s\n", qPrintable(qrcFile.fileName()));
        return 1;
    }
    return 0;
}
