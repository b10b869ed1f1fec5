#pragma once

#include "app/core/utils/time_utils.h"
#include "app/presentation/widgets/selector_fechas.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace korvel::ui {

class HorariosProvider;
class ModulosProvider;
class NegocioProvider;
class ProfileProvider;
class ToggleSwitch;

struct HorariosServicios {
    std::shared_ptr<HorariosProvider> horarios;
    std::shared_ptr<ModulosProvider> modulos;
    std::shared_ptr<NegocioProvider> negocio;
    std::shared_ptr<ProfileProvider> perfil;
    // Opens the bank-transfer details over `contexto`.
    std::function<void(QWidget* contexto)> abrirTransferencia;
    // The pickers; empty: the 12-hour time picker and the range picker.
    std::function<void(QWidget*, core::TimeOfDay, std::function<void(std::optional<core::TimeOfDay>)>)> elegirHora;
    std::function<void(QWidget*, const QDate& minimo, const QDate& maximo,
                       std::function<void(std::optional<RangoFechas>)>)>
        elegirRango;
};

// The administrator's editor of the weekly opening hours and the closing periods, with the agenda settings
// when the scheduled-services module is on. Reads everything from the state holders; never loads itself.
class HorariosScreen : public QWidget {
    Q_OBJECT
public:
    explicit HorariosScreen(HorariosServicios servicios, QWidget* parent = nullptr);

    int diaSeleccionado() const { return _dia; }
    // "De"/"Hasta" of a stored time: 12-hour clock.
    static QString horaLegible(const QString& guardada);
    // The dates of a closing period: one date, or both joined by " al ".
    static QString fechasLegibles(const QDate& inicio, const QDate& fin);
    // Whether `cierre` is after `apertura` (hours, then minutes; equal is not).
    static bool esPosterior(const core::TimeOfDay& apertura, const core::TimeOfDay& cierre);

private:
    void reconstruir();
    void construirEstandar(QVBoxLayout* v);
    void construirExcepciones(QVBoxLayout* v);
    void construirAgenda(QVBoxLayout* v);
    void agregarTurno();
    void editarHora(int indice, bool apertura);
    // `eliminado`: the edit removed a period (its own message once saved).
    void guardarDia(std::vector<std::pair<QString, QString>> turnos, const QString& prefijoError, bool eliminado);
    void agregarCierre();
    void cambiarAnticipoObligatorio(bool activar);
    void elegirHora(core::TimeOfDay inicial, std::function<void(std::optional<core::TimeOfDay>)> listo);
    QString idNegocio() const;

    HorariosServicios _s;
    int _dia = 1;
    QTabBar* _pestanas = nullptr;
    QStackedWidget* _paginas = nullptr;
    QWidget* _cargando = nullptr;
    QWidget* _estandar = nullptr;
    QWidget* _excepciones = nullptr;
    bool _reconstruyendo = false;
};

} // namespace korvel::ui
