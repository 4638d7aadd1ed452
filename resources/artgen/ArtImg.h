// The "Img" pictures come from three files: icons, buttons, bars and backgrounds.
#pragma once

#include "ArtPiece.h"

void addImgIconPieces(QList<ArtPiece>& pieces);
void addImgButtonPieces(QList<ArtPiece>& pieces);
void addImgBarPieces(QList<ArtPiece>& pieces);
