#pragma once

#include <QColor>
#include <QWidget>

#include <algorithm>

// A map arrow: a block arrow pointing in one of four directions, filled with the fill colour,
// outlined with the line colour, drawn with an opacity and an optional drop shadow.
class kvArrow : public QWidget {
public:
    enum Direction { Right = 0, Left = 1, Up = 2, Down = 3 };

    explicit kvArrow(QWidget* parent, int index);

    int Index() const { return m_index; }
    // Colours are stored as 0x00BBGGRR numbers.
    void SetForeColor(quint32 color) { m_foreColor = FromStored(color); }
    void SetBackColor(quint32 color) { m_backColor = FromStored(color); }
    void SetArrowDirection(int direction) { m_direction = direction; }
    void SetAppearance(int appearance) { m_appearance = appearance; }
    // 0 (transparent) to 255 (opaque); other values are clamped.
    void SetConstantAlpha(int alpha) { m_alpha = std::clamp(alpha, 0, 255); }
    void SetBorderStyle(int style) { m_borderStyle = style; }
    void SetShadowLength(int length) { m_shadowLength = length; }
    void SetShadowStep(int step) { m_shadowStep = step; }

    QColor ForeColor() const { return m_foreColor; }
    QColor BackColor() const { return m_backColor; }
    int ArrowDirection() const { return m_direction; }
    int Appearance() const { return m_appearance; }
    int ConstantAlpha() const { return m_alpha; }
    int BorderStyle() const { return m_borderStyle; }
    int ShadowLength() const { return m_shadowLength; }
    int ShadowStep() const { return m_shadowStep; }

    static QColor FromStored(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPolygonF shape(const QRectF& box) const;

    int m_index;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::black;
    int m_direction = Right;
    int m_appearance = 0;
    int m_alpha = 255;
    int m_borderStyle = 0;
    int m_shadowLength = 0;
    int m_shadowStep = 0;
};
