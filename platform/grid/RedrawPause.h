#pragma once

#include "FlexGrid.h"

// Switches a grid's drawing off while it lives and back to what it was when it ends, also when
// an exception leaves the scope.
class RedrawPause {
public:
    explicit RedrawPause(FlexGrid& grid)
        : m_grid(grid),
          m_redraw(grid.Redraw())
    {
        m_grid.SetRedraw(false);
    }
    ~RedrawPause() { m_grid.SetRedraw(m_redraw); }

    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    FlexGrid& m_grid;
    bool m_redraw;
};
