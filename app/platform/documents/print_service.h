#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace korvel::platform {

// A finished PDF document ready for the print dialog. `pintar` paints the same pages again on a printer's
// device (painter units: points from the top-left corner of the printable area), so the bytes need no PDF
// reader to reach a physical printer.
struct DocumentoImpresion {
    QString nombreTrabajo;
    QByteArray pdf;
    QPageLayout pagina;
    std::function<void(QPagedPaintDevice&)> pintar;
};

// The operating system's printing of PDF documents through its print dialog.
class PrintService {
public:
    // Called once when the job is handed over or dropped: nothing on success or cancel, else the failure's text.
    using AlTerminar = std::function<void(std::optional<QString> error)>;

    virtual ~PrintService() = default;
    // Opens the print dialog over `padre` and prints `documento` to what the user chooses. Returns at once.
    virtual void imprimirPdf(QWidget* padre, const DocumentoImpresion& documento, AlTerminar alTerminar) = 0;
};

} // namespace korvel::platform
