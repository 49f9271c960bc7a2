#pragma once

#include <QObject>

class FlexGrid;

// The goods lines of the form's grid while it is editable: one empty line always waits at the
// end, the Insert key adds a line above the current one and the Delete key removes the current
// line; column 0 numbers the lines. Every change the operator makes is announced by Edited.
class CnoteGoodsLines : public QObject {
    Q_OBJECT
public:
    explicit CnoteGoodsLines(FlexGrid* grid);

    void SetEditable(bool editable);
    bool Editable() const;
    // Both do nothing while the grid is locked or the row is no goods line.
    void InsertLine(int row);
    void RemoveLine(int row);

signals:
    void Edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isEmptyLine(int row) const;
    // Appends a numbered empty line unless the last line is empty already.
    void keepSpareLine();
    void renumber(int from);

    FlexGrid* m_grid;
};
