#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/impresoras_estacion.h"
#include "app/presentation/screens/settings/cocinas/impresoras_servicios.h"
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"

#include <QFuture>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

// The shape of a station tab of the printers screen (kitchens, cash registers, kiosks): a scrolling page with this
// device's role banner on top, the tab's own rows, then the station cards, rebuilt whenever the holders it follows
// notify. Holds no data of its own. The tab says what a rebuild puts in the list and what each card shows under its
// top row.
class TabEstaciones : public QWidget {
    Q_OBJECT
public:
    // What a tab says in the scaffold's pieces, in this order: the page's and its content's names; the word its
    // controls' names end in ("Cocina": "tarjetaCocina_<id>", "confirmarEliminarCocina") and delete titles
    // ("Eliminar Cocina"); the title row (caption, the reload button's help and name, the "new" button's text and
    // name); the card shown while there is no station (its name, icon and icon size, title, explanation, the
    // first-station button's text and name).
    struct Textos {
        const char* nombre;
        const char* nombreContenido;
        const char* sufijo;
        const char* titulo;
        const char* ayudaRecargar;
        const char* nombreRecargar;
        const char* textoNuevo;
        const char* nombreNuevo;
        const char* nombreVacio;
        core::MaterialIcon iconoVacio;
        int tamanoIconoVacio;
        const char* tituloVacio;
        const char* textoVacio;
        const char* textoCrear;
        const char* nombreCrear;
    };

protected:
    // The page of `textos`, the banner with `pista`.
    TabEstaciones(const Textos& textos, const QString& pista, ImpresorasServicios servicios,
                  std::function<void()> refrescar, QWidget* parent);

    // The title row and the no-station card of the tab's Textos; their "new" buttons call nuevaEstacion.
    QWidget* cabecera(QWidget* padre);
    QWidget* vacio(QWidget* padre);
    // Opens the form of a new station.
    virtual void nuevaEstacion() = 0;

    // A row of the page above the cards (before ponerLista).
    void ponerFila(QWidget* fila);
    // Ends the page with the cards' list, filled now and again after each burst of `changed` from `holders`.
    template <typename... Holders>
    void ponerLista(Holders*... holders) {
        _lista = listaEstaciones(_pagina);
        reconstruirAlCambiar(
            this, [this] { rehacer(); }, holders...);
        rehacer();
    }
    // Fills the emptied list.
    virtual void reconstruir() = 0;
    QVBoxLayout* lista() const { return _lista; }
    QWidget* padreLista() const;

    // A station card's top row: its icon, the name (greyed while off) with the "this device" and "Apagada" badges,
    // the printers line, then the switch, edit and delete; the card has a 2 px border in `acento` on this device.
    struct Tarjeta {
        QString id;
        bool aqui = false;
        QWidget* icono = nullptr;
        QString titulo;
        QString lineaImpresoras;
        // Its controls' names end in acciones.sufijoNombres (the tab's sufijo when empty), as the card's
        // ("tarjeta<sufijo>_<id>") and the name's ("nombre<sufijo>").
        AccionesEstacion acciones;
        QString insigniaAqui = QStringLiteral("ESTE EQUIPO");
        QString nombreInsigniaAqui = QStringLiteral("insigniaEsteEquipo");
        QString nombreLineaImpresoras = QStringLiteral("lineaImpresoras");
        // The name and the printers line wrap.
        bool ajustarTextos = false;
        // A station with two printers or more gets a switch for each under its top row, in `acento`, that calls
        // `alEncenderImpresora`.
        const domain::ImpresorasEstacion* impresoras = nullptr;
        std::function<void(const QString& id, bool encendida)> alEncenderImpresora;
    };
    // The card and its column, for the rows under the top one.
    struct CuerpoTarjeta {
        QWidget* tarjeta = nullptr;
        QVBoxLayout* columna = nullptr;
    };
    CuerpoTarjeta tarjetaEstacion(const Tarjeta& datos);
    // A card's printers line: `sin` without a printer; one printer's name and kind, " · Apagada" while switched off
    // at the station; several as "<on>/<all> impresoras encendidas".
    static QString lineaImpresorasEstacion(const domain::ImpresorasEstacion& estacion, const QString& sin);
    // A station's icon as a plain picture.
    static QLabel* iconoEstacion(core::MaterialIcon icono, theme::Rol color);
    // A grey 12 px line of a card (`estilo`: its sheet instead), wrapping unless told otherwise.
    static QLabel* lineaTarjeta(const QString& texto, const QString& nombre, QWidget* padre,
                                theme::Hoja estilo = "font-size: 12px; color: @textoApagado;", bool ajustar = true);
    // The tinted button that makes this device run as a station, its text in `color`.
    static QPushButton* botonEsteEquipo(const QString& texto, const QString& nombre, theme::Rol color, QWidget* padre);
    // The names of the staff `asignada` ties to the station `id` (a malformed assignment names none).
    template <typename Asignada>
    QStringList asignados(Asignada asignada, const QString& id) const {
        QStringList nombres;
        if (_s.empleados) {
            for (const domain::Empleado& e : empleados()) {
                try {
                    if ((e.*asignada)() == id) {
                        nombres << e.nombre;
                    }
                } catch (const std::exception&) {
                }
            }
        }
        return nombres;
    }
    // Asks whether to delete ("Eliminar <sufijo>", `texto`; the box "confirmarEliminar<sufijo>", its button
    // "aceptarEliminar<sufijo>"), then runs `borrar` and says `hecho` once it ends.
    void eliminarTrasConfirmar(const QString& texto, const QString& hecho,
                               const std::function<QFuture<void>()>& borrar);

    ImpresorasServicios _s;
    std::function<void()> _refrescar;

private:
    void rehacer();
    std::vector<domain::Empleado> empleados() const;

    const Textos& _textos;
    PaginaEstaciones _pagina;
    QVBoxLayout* _lista = nullptr;
};

} // namespace korvel::ui
