#include "app/platform/documents/qt_print_service.h"

#include "app/platform/documents/file_writer.h"
#include "app/platform/platform_exception.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace korvel::platform {

void QtPrintService::imprimirPdf(QWidget* padre, const DocumentoImpresion& documento, AlTerminar alTerminar) {
    auto impresora = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The dialog proposes "<job>.pdf" in the working folder for printing to a file: a "/" in a table's or a
    // business's name must not turn into a folder there.
    impresora->setDocName(QString(documento.nombreTrabajo).replace(u'/', u'_').replace(u'\\', u'_'));
    impresora->setPageLayout(documento.pagina);
    auto* dialogo = new QPrintDialog(impresora.get(), padre);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Imprimir"));
    QObject::connect(dialogo, &QDialog::finished, dialogo, [impresora, documento, alTerminar](int resultado) {
        if (resultado != QDialog::Accepted) {
            alTerminar(std::nullopt);
            return;
        }
        try {
            if (impresora->outputFormat() == QPrinter::PdfFormat && !impresora->outputFileName().isEmpty()) {
                escribirArchivo(impresora->outputFileName(), documento.pdf);
            } else if (documento.pintar) {
                documento.pintar(*impresora);
            }
            alTerminar(std::nullopt);
        } catch (const core::KorvelException& error) {
            alTerminar(error.message());
        } catch (const std::exception& error) {
            alTerminar(QString::fromUtf8(error.what()));
        }
    });
    dialogo->open();
}

} // namespace korvel::platform
