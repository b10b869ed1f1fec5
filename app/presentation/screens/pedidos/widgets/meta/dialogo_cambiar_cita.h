#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/pedidos/widgets/meta/meta_card_servicios.h"

#include <QDate>
#include <QDialog>
#include <QTime>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace korvel::ui {

// "Reprogramar cita": a new date (30 days back to a year ahead) and time for an appointment. A refusal (a full
// slot) is shown inside the dialog, which stays open with the chosen date and time.
class DialogoCambiarCita : public QDialog {
    Q_OBJECT
public:
    // `listo` gets true when the appointment moved, false with "Cancelar", none when dismissed otherwise.
    static DialogoCambiarCita* mostrar(QWidget* contexto, const domain::Venta& venta, const MetaDialogosServicios& s,
                                       std::function<void(std::optional<bool>)> listo);

    DialogoCambiarCita(domain::Venta venta, MetaDialogosServicios servicios, QWidget* parent = nullptr);

    // "Miércoles, 5 de marzo de 2025".
    static QString formatearFecha(const QDate& fecha);
    // "03:05 PM".
    static QString formatearHora(const QTime& hora);
    static const QString kSinCupo;

    QDate fecha() const { return _fecha; }
    QTime hora() const { return _hora; }
    void setFecha(const QDate& fecha);
    void setHora(const QTime& hora);
    bool guardando() const { return _guardando; }
    QString error() const { return _error; }
    QPushButton* tileFecha() const { return _tileFecha; }
    QPushButton* tileHora() const { return _tileHora; }
    QPushButton* guardar() const { return _guardar; }
    QPushButton* cancelar() const { return _cancelar; }
    QLabel* cajaError() const { return _cajaError; }
    // The picker's first and last days around `hoy`.
    static std::pair<QDate, QDate> rango(const QDate& hoy);

protected:
    // While saving the dialog stays: the answer decides what it shows.
    void reject() override;

private:
    void elegirFecha();
    void elegirHora();
    void guardarCambio();
    void setGuardando(bool guardando);
    void setError(const QString& error);
    void refrescar();
    QDateTime ahora() const;

    domain::Venta _venta;
    MetaDialogosServicios _s;
    QDate _fecha;
    QTime _hora;
    bool _guardando = false;
    bool _cancelado = false;
    QString _error;
    QPushButton* _tileFecha = nullptr;
    QPushButton* _tileHora = nullptr;
    QPushButton* _guardar = nullptr;
    QPushButton* _cancelar = nullptr;
    QLabel* _cajaError = nullptr;
};

} // namespace korvel::ui
