#pragma once

#include "app/domain/entities/mesas/mesa.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTimer;
class QToolButton;

namespace korvel::platform {
class Clipboard;
class FileDialogService;
class PrintService;
} // namespace korvel::platform

namespace korvel::ui {

// The active business as the QR cards show it.
struct NegocioQr {
    QString id;     // empty when no business is loaded
    QString nombre; // empty when no business is loaded
};

// What the QR dialog and screen use; a missing service leaves its action doing nothing.
struct MesaQrServicios {
    std::function<QString()> urlBase;
    std::function<NegocioQr()> negocio;
    std::shared_ptr<platform::Clipboard> portapapeles;
    std::shared_ptr<platform::PrintService> impresion;
    std::shared_ptr<platform::FileDialogService> archivos;
};

// Builds the PDF of what `pintar` paints on A6 pages on a worker, then opens the print dialog over `contexto`
// with it. Every failure goes to `alFallar` (on the GUI thread, also when `contexto` is gone).
void imprimirDocumentoQr(QWidget* contexto, const std::shared_ptr<platform::PrintService>& impresion,
                         const QString& trabajo, const std::function<void(QPagedPaintDevice&)>& pintar,
                         const std::function<void(const QString& error)>& alFallar);

// One table's QR card: copy its link, print the card on an A6 page, save it as a PNG image.
class MesaQrDialog : public QDialog {
    Q_OBJECT
public:
    MesaQrDialog(MesaQrServicios servicios, const QString& idNegocio, const domain::Mesa& mesa,
                 const QString& nombreArea, const QString& nombreNegocio, QWidget* parent = nullptr);

    // Opens the dialog modal over `contexto`'s window; it deletes itself when closed.
    static MesaQrDialog* show(QWidget* contexto, const MesaQrServicios& servicios, const QString& idNegocio,
                              const domain::Mesa& mesa, const QString& nombreArea, const QString& nombreNegocio);
    using QDialog::show;

    QString qrUrl() const { return _url; }
    QWidget* tarjeta() const { return _tarjeta; }
    bool guardando() const { return _guardando; }
    bool copiado() const { return _copiado; }

    // The card rendered at 3.5 device pixels per logical pixel; a null image when it cannot be drawn.
    QImage capturarImagen() const;
    // That image as PNG bytes, or nothing.
    std::optional<QByteArray> capturarPng() const;

    void copiarEnlace();
    void imprimirQr();
    void guardarComoImagen();

private:
    void setGuardando(bool guardando);
    void setCopiado(bool copiado);
    void terminarGuardado(const std::optional<QString>& ruta, const QString& error);
    bool mostrado() const { return isVisible(); }

    MesaQrServicios _s;
    domain::Mesa _mesa;
    QString _url;
    QString _nombreNegocio;
    QWidget* _tarjeta;
    QPushButton* _guardar;
    QToolButton* _imprimir;
    QToolButton* _copiar;
    QTimer* _giro;
    int _angulo = 0;
    bool _guardando = false;
    bool _copiado = false;
};

} // namespace korvel::ui
