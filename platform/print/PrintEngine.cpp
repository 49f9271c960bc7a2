/*
 * Drives a PrintLayout onto paged devices, using the page set-up loaded for the application and
 * print file. Render paginates and then paints every page in tenths of a millimetre. WritePdf
 * renders into a side file and corrects its ToUnicode maps before putting it in place. Run hands a
 * mode to the current presenter.
 */
#include "PrintEngine.h"

#include "PdfToUnicode.h"
#include "PrintFont.h"
#include "PrintLayout.h"
#include "PrintPresenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>

PrintEngine::PrintEngine(PrintLayout& layout, const QString& application, const QString& printFile)
    : m_layout(layout),
      m_application(application),
      m_printFile(printFile),
      m_setup(PageSetup::Load(application, printFile))
{
}

QPageLayout PrintEngine::PageLayout() const
{
    return m_setup.PageLayout(m_layout.DefaultPaper(), m_layout.DefaultOrientation());
}

bool PrintEngine::Render(QPagedPaintDevice& device, ErrorInfo* error)
{
    device.setPageLayout(PageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return Fail(error, QStringLiteral("打印输出无法开始"));
    // Millimetres times 10 give the layout's size in tenths, so a 190 mm wide paint area becomes
    // 1900 units.
    const QRectF paint = device.pageLayout().paintRect(QPageLayout::Millimeter);
    const QSizeF size(paint.width() * 10, paint.height() * 10);
    // An inch is 254 tenths of a millimetre, so at 1200 dpi one unit is about 4.72 device pixels.
    const double scale = device.logicalDpiX() / 254.0;
    m_pageCount = m_layout.Paginate(size);
    for (int page = 0; page < m_pageCount; ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, device.logicalDpiY() / 254.0);
        // The offset is applied after scaling, in layout units, so the set-up's offset is taken as
        // millimetres.
        painter.translate(m_setup.offsetX * 10, m_setup.offsetY * 10);
        m_layout.PaintPage(painter, page, m_pageCount, size);
        painter.restore();
    }
    return painter.end() || Fail(error, QStringLiteral("打印输出未能完成"));
}

bool PrintEngine::WritePdf(const QString& fileName, ErrorInfo* error)
{
    const QString partial = fileName + QStringLiteral(".part");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial);
    printer.setCreator(QStringLiteral("orvel"));
    ErrorInfo why;
    // The repair runs only after Render has ended the painter, which finishes the PDF. Any failure
    // removes the partial file.
    if (!Render(printer, &why) || !PdfToUnicode(QRawFont::fromFont(PrintFont(30))).RepairFile(partial, &why)) {
        QFile::remove(partial);
        return Fail(error, QStringLiteral("无法写入PDF文件 %1：%2").arg(QDir::toNativeSeparators(fileName), why.Message));
    }
    // QFile::rename does not replace an existing file, so the old file is removed first.
    QFile::remove(fileName);
    if (!QFile::rename(partial, fileName)) {
        QFile::remove(partial);
        return Fail(error, QStringLiteral("无法写入PDF文件 %1").arg(QDir::toNativeSeparators(fileName)));
    }
    return true;
}

bool PrintEngine::Run(PrintMode mode, QWidget* parent, ErrorInfo* error)
{
    return PrintPresenter::Current().Present(mode, *this, parent, error);
}
