#pragma once

#include <QPixmap>
#include <QWidget>

// A map entry: an icon above its caption; a click raises clicked with the entry's index.
class kvPilot : public QWidget {
    Q_OBJECT
public:
    explicit kvPilot(QWidget* parent, int index);

    int Index() const { return m_index; }
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    void SetPicture(const QPixmap& picture);
    QPixmap Picture() const { return m_picture; }
    // Edge of the square icon in pixels; 0 or less draws the picture at 32.
    void SetIconSize(int size) { m_iconSize = size; }
    int IconSize() const { return m_iconSize; }
    void SetRightToLeft(const QString& value);
    QString RightToLeft() const { return m_rightToLeft; }
    // 0 left, 1 right, anything else centred.
    void SetTextAlign(int align) { m_textAlign = align; }
    int TextAlign() const { return m_textAlign; }
    // The menu code the entry opens.
    void SetTag(const QString& tag) { m_tag = tag; }
    QString Tag() const { return m_tag; }
    // Opens the entry as a click does (the press action of its accessible interface).
    void Press() { emit clicked(m_index); }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    QString m_caption;
    QPixmap m_picture;
    int m_iconSize = 0;
    QString m_rightToLeft;
    int m_textAlign = 2;
    QString m_tag;
};
