#pragma once

#include "KVUiProGlobal.h"

#include <QColor>
#include <QList>
#include <QWidget>

// A strip of colour cells with a preview of the picked colour. The cells
// show a list of colours, or a range spread linearly (mode 0) or in three
// phases, red then green then blue (mode 1).
class KVUIPRO_EXPORT KColorBox : public QWidget
{
    Q_OBJECT

public:
    enum CBMode { Linear = 0, ThreePhases = 1 };
    static inline const QColor KColorBoxDefaultMin = Qt::white;
    static inline const QColor KColorBoxDefaultMax = Qt::black;
    static constexpr int KColorBoxDefaultStepNb = 10;
    static constexpr double KColorBoxDefaultSizeProp = 0.2;

    explicit KColorBox(QWidget* parent = nullptr);

    void setColors(const QList<QColor>& colours);
    void setRangeColors(const QColor& start, const QColor& end);
    // Ignored below 1; at most the number of listed colours when a list is set.
    void setColorNb(int count);
    // Share of the width kept for the preview, limited to 0 ... 1.
    void setSizeProportion(double proportion);
    void setMode(CBMode mode);
    void fixColor(const QColor& colour);
    QColor getSelectedColor() const { return m_selected; }

    int colorCount() const { return m_count; }
    double sizeProportion() const { return m_proportion; }
    QRect cellsRect() const { return m_cells; }
    // The colour of cell index (what a click there picks).
    QColor colorOfCell(int index) const;

Q_SIGNALS:
    void colorChanged(QColor colour);
    void hided();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void recomputeSteps();
    void recomputeGeometry();
    bool pickAt(const QPoint& point);
    void hideBox();

    CBMode m_mode = Linear;
    QList<QColor> m_colours;
    QColor m_start = KColorBoxDefaultMin;
    QColor m_end = KColorBoxDefaultMax;
    int m_count = KColorBoxDefaultStepNb;
    int m_steps[3] = {0, 0, 0};
    double m_proportion = KColorBoxDefaultSizeProp;
    int m_cellWidth = 0;
    QRect m_cells;
    QRect m_preview;
    QColor m_selected;
};
