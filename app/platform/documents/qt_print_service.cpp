#include "app/platform/documents/qt_print_service.h"

#include "app/platform/documents/file_writer.h"
#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"
#include "app/platform/platform_exception.h"

#include <QPagedPaintDevice>

namespace korvel::platform {

namespace {

struct Trabajo {
    DocumentoImpresion documento;
    PrintService::AlTerminar alTerminar;
};

void alElegir(void* contexto, int resultado, const char* archivoUtf8, void* dispositivo) {
    std::unique_ptr<Trabajo> trabajo(static_cast<Trabajo*>(contexto));
    try {
        if (resultado == korvelImpresionArchivo) {
            escribirArchivo(QString::fromUtf8(archivoUtf8), trabajo->documento.pdf);
        } else if (resultado == korvelImpresionDispositivo && trabajo->documento.pintar) {
            trabajo->documento.pintar(*static_cast<QPagedPaintDevice*>(dispositivo));
        }
        trabajo->alTerminar(std::nullopt);
    } catch (const core::KorvelException& error) {
        trabajo->alTerminar(error.message());
    } catch (const std::exception& error) {
        trabajo->alTerminar(QString::fromUtf8(error.what()));
    }
}

} // namespace

void QtPrintService::imprimirPdf(QWidget* padre, const DocumentoImpresion& documento, AlTerminar alTerminar) {
    // The dialog lives in a library of its own (Qt Print Support), opened with the first print.
    const auto dialogo = reinterpret_cast<KorvelImpresionDialogo>(
        simboloDeModulo(QStringLiteral("korvel_impresion"), "korvel_impresion_dialogo"));
    if (dialogo == nullptr) {
        alTerminar(QStringLiteral("La impresión del sistema no está disponible en este equipo"));
        return;
    }
    // The dialog proposes "<job>.pdf" in the working folder for printing to a file: a "/" in a table's or a
    // business's name must not turn into a folder there.
    const QString nombre = QString(documento.nombreTrabajo).replace(u'/', u'_').replace(u'\\', u'_');
    dialogo(padre, nombre.toUtf8().constData(), &documento.pagina, &alElegir,
            new Trabajo{documento, std::move(alTerminar)});
}

} // namespace korvel::platform
