"""Prints the first worksheet of an XLSX file as JSON, read with openpyxl (no code of ours)."""
import datetime
import json
import re
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell(c):
    v = c.value
    if v is None:
        return None
    if c.data_type == "f":
        return ["f", str(v)]
    if isinstance(v, datetime.datetime):
        return ["d", v.date().isoformat(), c.number_format]
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return ["n", v, c.number_format]
    # Control characters travel escaped as _xHHHH_ (OOXML ST_Xstring); openpyxl leaves them so.
    return ["s", re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), str(v))]


def main(path):
    ws = openpyxl.load_workbook(path).worksheets[0]
    rows, bold, top = [], [], []
    for number, row in enumerate(ws.iter_rows(), start=1):
        rows.append([cell(c) for c in row])
        filled = [c for c in row if c.value is not None]
        if filled and all(c.font.b for c in filled):
            bold.append(number)
        if row and all(c.border.top.style == "thin" for c in row):
            top.append(number)
    print(json.dumps({
        "sheet": ws.title,
        "freeze": ws.freeze_panes,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "rows": rows,
        "bold": bold,
        "topBorder": top,
        "widths": [ws.column_dimensions[get_column_letter(c)].width for c in range(1, ws.max_column + 1)],
    }, ensure_ascii=False))


main(sys.argv[1])
