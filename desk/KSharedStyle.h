#pragma once

#include <QStyle>

// One instance of a picture style for every widget of the process: the
// strips of a desk would otherwise each load the same pictures. The style
// lives until the process ends, so no widget outlives it.
template <typename Style> Style* sharedStyle()
{
    static Style* style = new Style;
    return style;
}
