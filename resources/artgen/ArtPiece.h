// One picture of the program's artwork, drawn by code at build time.
#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

struct ArtPiece {
    QString group; // resource folder: "Img", "Tabs", "Window", "Sliders", "Equal", "Design/Windows", "Intern"
    QString name;  // resource name inside the folder, without extension
    QSize size;    // picture size in pixels
    // Paints the picture on a transparent canvas of the given size.
    std::function<void(QPainter&, const QSize&)> draw;
};

// Each artwork file adds its pieces to the list.
void addImgPieces(QList<ArtPiece>& pieces);
void addTabsPieces(QList<ArtPiece>& pieces);
void addWindowPieces(QList<ArtPiece>& pieces);
void addSlidersPieces(QList<ArtPiece>& pieces);
void addEqualPieces(QList<ArtPiece>& pieces);
void addInternPieces(QList<ArtPiece>& pieces);
