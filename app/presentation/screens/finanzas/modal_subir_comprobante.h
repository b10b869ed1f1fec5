#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvel::platform {
class BackendClient;
class ImagePicker;
} // namespace korvel::platform

namespace korvel::ui {

// What a payment report uses: the picture picker, the upload (bytes and storage path in, public address out)
// and the backend client that records the row.
struct ServiciosComprobante {
    std::shared_ptr<platform::ImagePicker> picker;
    std::function<QString(const QByteArray& bytes, const QString& ruta)> subir;
    std::shared_ptr<platform::BackendClient> backend;
};

// A payment to the platform with a photo of its receipt: the business's ("Reportar Pago de Deuda", into
// `liquidaciones_negocio`) or a fleet's ("Reportar Depósito / Transferencia", into `liquidaciones_flotilla`),
// always as "pendiente". A refusal keeps the amount and the image.
class ModalSubirComprobante : public QDialog {
    Q_OBJECT
public:
    enum class Cuenta {
        negocio,
        flotilla
    };

    // `idCuenta` is the business or the fleet; `sugerido` above 0 fills the amount (the business's debt).
    ModalSubirComprobante(Cuenta cuenta, QString idCuenta, ServiciosComprobante servicios, double sugerido,
                          std::function<void()> alEnviar, QWidget* parent = nullptr);

    // Opens it over `contexto`, modal; the green message of a sent report shows on `contexto`.
    static ModalSubirComprobante* mostrar(QWidget* contexto, Cuenta cuenta, const QString& idCuenta,
                                          ServiciosComprobante servicios, double sugerido,
                                          std::function<void()> alEnviar);

    QLineEdit* monto() const { return _monto; }
    QPushButton* elegir() const { return _elegir; }
    QPushButton* enviar() const { return _enviar; }
    QPushButton* cancelar() const { return _cancelar; }
    const std::optional<QString>& imagen() const { return _imagen; }
    bool enviando() const { return _enviando; }

    // The storage path of a receipt: "<folder>/liq_<id>_<uuid>.<ext>".
    static QString ruta(Cuenta cuenta, const QString& idCuenta, const QString& nombreArchivo);
    // The fleet's amount field keeps the leading part that reads as digits with at most two decimals.
    static QString filtrarMontoFlotilla(const QString& texto);

protected:
    void reject() override;

private:
    void elegirImagen();
    void enviarComprobante();
    void pintarEstado();

    Cuenta _cuenta;
    QString _idCuenta;
    ServiciosComprobante _s;
    std::function<void()> _alEnviar;
    QPointer<QWidget> _contexto;
    std::optional<QString> _imagen;
    bool _enviando = false;

    QLineEdit* _monto = nullptr;
    QPushButton* _elegir = nullptr;
    QWidget* _elegida = nullptr;
    QLabel* _nombreImagen = nullptr;
    QToolButton* _quitar = nullptr;
    QToolButton* _cerrar = nullptr;
    QPushButton* _cancelar = nullptr;
    QPushButton* _enviar = nullptr;
    QWidget* _rueda = nullptr;
};

} // namespace korvel::ui
