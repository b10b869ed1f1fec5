#pragma once

#include "app/domain/entities/nominas/socio_negocio.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QDialog>
#include <QFrame>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace korvel::ui {

// The card's labels, without widgets.
namespace calculadora_socio {
// 40 as "40", 33.33 as "33.3".
QString formatPct(double porcentaje);
// "3 categorías seleccionadas (2 excepciones)", or the all-categories line without any.
QString textoFiltro(int categorias, int excepciones);
// "Personalizado..." while the percentage is 0, 30, 40 or 50; else the percentage with one decimal.
QString textoPersonalizado(double porcentaje);
bool esPreset(double porcentaje);
// "Socio (40%)" with a partner, "Comisión (40%)" without; "Margen (60%)".
QString etiquetaParte(double porcentaje, bool conSocio);
QString etiquetaMargen(double porcentaje);
// "Comisión base: 40%" and " • 📞 " + the phone when there is one.
QString lineaComision(const domain::SocioNegocio& socio);
// A typed percentage: "," reads as ".", 0 to 100 both included; none otherwise.
std::optional<double> leerPorcentaje(const QString& texto);
} // namespace calculadora_socio

// "Reporte Libre" or "Liquidación a Socio", the commission to settle and the figures: a view of what the sheet
// gives it, reporting every choice through its actions.
class SocioCalculatorCard : public QFrame {
    Q_OBJECT
public:
    struct Datos {
        std::optional<domain::SocioNegocio> seleccionado;
        std::vector<domain::SocioNegocio> socios;
        double porcentaje = 0.0;
        double ventaTotal = 0.0;
        double montoSocio = 0.0;
        double montoNegocio = 0.0;
        int categorias = 0;
        int excepciones = 0;
    };
    struct Acciones {
        std::function<void(const std::optional<domain::SocioNegocio>&)> socioElegido;
        std::function<void(double)> porcentajeElegido;
        std::function<void()> nuevoSocio;
        std::function<void(const domain::SocioNegocio&)> editarSocio;
        std::function<void()> filtroAvanzado;
    };

    explicit SocioCalculatorCard(Acciones acciones, QWidget* parent = nullptr);
    void setDatos(const Datos& datos);

private:
    void abrirPersonalizado();

    Acciones _acciones;
    Datos _datos;
    QPushButton* _libre = nullptr;
    QPushButton* _liquidacion = nullptr;
    QWidget* _vistaLibre = nullptr;
    QWidget* _vistaSocio = nullptr;
    QHBoxLayout* _chips = nullptr;
    QLabel* _nombreSocio = nullptr;
    QLabel* _comisionBase = nullptr;
    QPushButton* _filtro = nullptr;
    QLabel* _pctDerecha = nullptr;
    std::vector<std::pair<double, QPushButton*>> _presets;
    QPushButton* _personalizado = nullptr;
    QLabel* _venta = nullptr;
    QWidget* _cajaSocio = nullptr;
    QLabel* _etiquetaSocio = nullptr;
    QLabel* _montoSocio = nullptr;
    QWidget* _cajaMargen = nullptr;
    QLabel* _etiquetaMargen = nullptr;
    QLabel* _montoMargen = nullptr;
};

// "Porcentaje Personalizado": one field, "Cancelar" and "Aplicar %" (Enter does the same).
class PorcentajePersonalizadoDialog : public QDialog {
    Q_OBJECT
public:
    PorcentajePersonalizadoDialog(const QString& inicial, QWidget* parent = nullptr);
    QLineEdit* campo() const { return _campo; }
    QLabel* error() const { return _error; }
    std::optional<double> valor() const { return _valor; }

private:
    void aplicar();
    CampoMonto* _campo;
    QLabel* _error;
    std::optional<double> _valor;
};

} // namespace korvel::ui
