#pragma once

#include "app/domain/entities/estaciones/estacion_cocina.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;

namespace korvel::ui {

// The station chips: "Todas las cocinas", then each active station; a tap sends the station id (none for all).
class KdsKitchenFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit KdsKitchenFilterBar(std::function<void(const std::optional<QString>&)> alElegir,
                                 QWidget* parent = nullptr);
    // Only active stations are offered; with none the bar hides.
    void setCocinas(const std::vector<domain::EstacionCocina>& cocinas, const std::optional<QString>& seleccionada);

private:
    QPushButton* chip(const QString& icono, const QString& texto, bool marcado);

    std::function<void(const std::optional<QString>&)> _alElegir;
    QHBoxLayout* _fila = nullptr;
};

// "¡Estación al día!" with the history hint when there is history.
class KdsBlankZone : public QWidget {
    Q_OBJECT
public:
    // `horizontal`: the tablet board's hint (swipe left), else the phone's (swipe down).
    KdsBlankZone(bool horizontal, QWidget* parent = nullptr);
    void setHayHistorial(bool hay);

private:
    QWidget* _pista = nullptr;
};

// "ÚLTIMOS n TERMINADOS".
class KdsHistorialHeader : public QWidget {
    Q_OBJECT
public:
    explicit KdsHistorialHeader(QWidget* parent = nullptr);
    void setConteo(int n);

private:
    QLabel* _texto = nullptr;
};

// The separator after the history cards: a line, a check badge, "Completados · últimos n" reading upwards.
class KdsDivisorHistorial : public QWidget {
    Q_OBJECT
public:
    explicit KdsDivisorHistorial(QWidget* parent = nullptr);
    void setConteo(int n);
    QString texto() const { return _texto; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _texto;
};

// The strip of a device pinned to a station, with "Salir de KDS" unless the viewer is a cook.
class KdsFranjaFijada : public QWidget {
    Q_OBJECT
public:
    KdsFranjaFijada(const QString& prefijo, std::function<void()> liberar, QWidget* parent = nullptr);
    void setEstacion(const QString& nombre, bool conSalir);

private:
    QString _prefijo;
    QLabel* _texto = nullptr;
    QPushButton* _salir = nullptr;
};

class KdsControlador;

// The body of a kitchen display before its lists: "Cargando negocio…", a progress bar, the error text; the
// caller adds its lists as page 3. `error` receives the error label.
QStackedWidget* crearCuerpoKds(QLabel*& error);
// Which of those pages applies now (3: the lists), with the error text set from `prefijo`.
int paginaCuerpoKds(const KdsControlador& ctrl, QLabel* error, const QString& prefijo);
// The pinned-station strip, or the station chips for a viewer who is not a cook.
// The bell: the notifications panel where this build has one, else a notice (a tap never goes unanswered).
void abrirNotificacionesKds(const KdsControlador& ctrl, QWidget* pantalla);
inline const QString kSinNotificaciones = QStringLiteral("Las notificaciones aún no están disponibles en este equipo.");

void actualizarFranjaYFiltro(const KdsControlador& ctrl, KdsFranjaFijada* franja, KdsKitchenFilterBar* filtro);

} // namespace korvel::ui
