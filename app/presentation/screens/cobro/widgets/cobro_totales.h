#pragma once

#include "app/domain/enums/metodo_pago.h"
#include "app/domain/enums/tipo_entrega.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace korvel::ui {

// Values both totals panels draw.
struct DatosTotales {
    double total = 0.0;
    bool esRecobro = false;
    double pagadoAntes = 0.0;
    domain::TipoEntrega tipoEntrega = domain::TipoEntrega::local;
    double costoEnvio = 0.0;
    domain::MetodoPago metodo = domain::MetodoPago::efectivo;
    bool soloComida = false;
};

// The dark panel with the amount to charge and its notes; the tablet face adds the received and change boxes.
class CobroTotalCard : public QFrame {
    Q_OBJECT
public:
    explicit CobroTotalCard(QWidget* parent = nullptr);
    virtual void actualizar(const DatosTotales& datos);

    QString titulo() const;
    QString monto() const;
    QString pagadoAntes() const;
    QStringList notas() const;

protected:
    CobroTotalCard(bool tableta, QWidget* parent);
    void mostrar(const QString& titulo, const QString& monto, const QString& pagado, const QStringList& notas);
    QVBoxLayout* columna() const { return _columna; }

private:
    QVBoxLayout* _columna;
    QLabel* _titulo;
    QLabel* _pagado;
    QLabel* _monto;
    QLabel* _notas;
};

// The tablet's totals: the panel, then a tappable received-amount box and the change or balance box.
class CobroResumenTotales : public CobroTotalCard {
    Q_OBJECT
public:
    explicit CobroResumenTotales(QWidget* parent = nullptr);

    void actualizar(const DatosTotales& datos) override;
    void actualizar(const DatosTotales& datos, const QString& recibidoTexto, double recibido, double cambio,
                    bool esParcial, bool esDomicilio);

    QWidget* cajaRecibido() const { return _cajaRecibido; }
    QString textoRecibido() const;
    QString tituloDerecha() const;
    QString textoDerecha() const;

signals:
    void editarMonto();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* _cajas;
    QFrame* _cajaRecibido;
    QLabel* _tituloRecibido;
    QLabel* _recibido;
    QFrame* _cajaDerecha;
    QLabel* _tituloDerecha;
    QLabel* _derecha;
};

} // namespace korvel::ui
