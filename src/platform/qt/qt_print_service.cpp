/*
 * Draws a PrintDocument page by page onto a Qt paged device, for a preview window or a PDF file.
 * Both ways set up the same A4 page without margins and then share renderDocument; a document
 * without pages is turned away before a device is made.
 */
#include "qt/qt_print_service.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "qt/drawing_painter.h"
#include "qt/qt_text.h"

namespace tarvel::qt {

using namespace platform;

namespace {

void setUpPage(const PrintDocument& doc, QPagedPaintDevice& device) {
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(doc.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

}  // namespace

bool renderDocument(const PrintDocument& doc, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The whole sheet in device pixels, shared by all pages: portrait A4 at the PDF's 300 dots per
    // inch is about 2480 by 3508.
    QRectF page(0, 0, device.width(), device.height());
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        // The painter's begin() already opened the first page, so three pages need two newPage
        // calls.
        if (i > 0) device.newPage();
        paintDrawing(painter, doc.pages[i], page);
    }
    return painter.end();
}

bool QtPrintService::preview(const PrintDocument& doc) {
    if (doc.pages.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(toQString(doc.title));
    printer.setFullPage(true);
    setUpPage(doc, printer);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(toQString(doc.title));
    // Above the pickers kept on top, which would hide its pages and buttons.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The signal can come several times, for the preview and for printing. The document is held by
    // reference, which stays valid because exec() blocks.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&doc](QPrinter* p) { renderDocument(doc, *p); });
    dialog.exec();
    return true;
}

bool QtPrintService::writePdf(const PrintDocument& doc, const std::string& path, std::string& error) {
    if (doc.pages.empty()) {
        error = "Nothing to print";
        return false;
    }
    QString file = QFile::decodeName(path.c_str());
    {
        // The inner block destroys the writer, which closes the file, before its size is checked
        // below; a missing file has size 0 and fails as well.
        QPdfWriter writer(file);
        writer.setTitle(toQString(doc.title));
        writer.setCreator(QStringLiteral("Tarvel"));
        writer.setResolution(300);
        setUpPage(doc, writer);
        if (!renderDocument(doc, writer)) {
            error = "Cannot write " + path;
            return false;
        }
    }
    if (QFileInfo(file).size() <= 0) {
        error = "Cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tarvel::qt
