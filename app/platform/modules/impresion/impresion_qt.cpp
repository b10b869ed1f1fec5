// The system's print dialog (Qt Print Support), in a library of its own so it loads with the first print.

#include "app/platform/modules/modulos_abi.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <memory>

// Returns while the dialog is still open; listo gets the outcome later. pagina must point to a
// QPageLayout, which is copied into the printer here.
KORVEL_MODULO_EXPORT void korvel_impresion_dialogo(void* padre, const char* nombreUtf8, const void* pagina,
                                                   KorvelImpresionListo listo, void* contexto) {
    auto impresora = std::make_shared<QPrinter>(QPrinter::HighResolution);
    impresora->setDocName(QString::fromUtf8(nombreUtf8));
    impresora->setPageLayout(*static_cast<const QPageLayout*>(pagina));
    auto* dialogo = new QPrintDialog(impresora.get(), static_cast<QWidget*>(padre));
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->setWindowTitle(QStringLiteral("Imprimir"));
    // The handler's copy of the shared pointer keeps the printer alive after this function
    // returns, for as long as the dialog uses it.
    QObject::connect(dialogo, &QDialog::finished, dialogo, [impresora, listo, contexto](int resultado) {
        if (resultado != QDialog::Accepted) {
            listo(contexto, korvelImpresionCancelada, nullptr, nullptr);
        } else if (impresora->outputFormat() == QPrinter::PdfFormat && !impresora->outputFileName().isEmpty()) {
            // The path is a temporary, valid only during the call.
            listo(contexto, korvelImpresionArchivo, impresora->outputFileName().toUtf8().constData(), nullptr);
        } else {
            // Cast to QPagedPaintDevice before it becomes an untyped pointer, so the receiver must
            // cast it back to exactly that type.
            listo(contexto, korvelImpresionDispositivo, nullptr, static_cast<QPagedPaintDevice*>(impresora.get()));
        }
    });
    dialogo->open();
}
