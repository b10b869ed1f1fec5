/*
 * Shows the branch's rules for automatic kitchen tickets and writes each change straight to the
 * printers holder. The card keeps no copy of the rules: a control calls updateConfigDespachoCocina
 * or a toggle on the holder, and the holder's changed signal starts a timer that has reconstruir
 * read everything again. The body grows with the settings: two channel switches first, then the
 * dispatch mode if a channel is on, then the printer selector if the general kitchen is chosen.
 */
#include "app/presentation/screens/settings/widgets/reglas_despacho_cocina_card.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::PrinterConfig;
using Cambios = PrintersProvider::CambiosDespachoCocina;

namespace {

QLabel* seccion(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    return l;
}

// Builds one switch row. The switch takes nombre as its object name and the text below the title
// takes nombre plus "_texto", so both can be found by name.
QWidget* filaInterruptor(const QString& nombre, const QString& titulo, const QString& texto, bool valor,
                         std::function<void(bool)> cambiar, QWidget* padre) {
    auto* fila = new QWidget(padre);
    auto* h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 4, 0, 4);
    auto* textos = new QVBoxLayout;
    auto* t = new QLabel(titulo, fila);
    t->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    textos->addWidget(t);
    auto* s = new QLabel(texto, fila);
    s->setObjectName(nombre + QStringLiteral("_texto"));
    s->setWordWrap(true);
    s->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    textos->addWidget(s);
    h->addLayout(textos, 1);
    auto* interruptor = new ToggleSwitch(fila);
    interruptor->setObjectName(nombre);
    interruptor->setAccent(theme::color(theme::Rol::primarioClaro));
    interruptor->setChecked(valor);
    // Connected after the initial value is set, so drawing the row cannot call cambiar. With fila
    // as the context, the connection ends when the row is deleted.
    QObject::connect(interruptor, &ToggleSwitch::clicked, fila, [cambiar](bool v) { cambiar(v); });
    h->addWidget(interruptor);
    return fila;
}

// Builds one of the two mode buttons. Its highlight is fixed here from elegida, so a new choice
// shows after the body is rebuilt.
QPushButton* opcion(const QString& nombre, const QString& titulo, const QString& texto, bool elegida, QWidget* padre) {
    auto* b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setCheckable(true);
    b->setChecked(elegida);
    b->setMinimumHeight(70);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(elegida
                         ? theme::hoja("QPushButton { background: @primarioFondo; border: 2px solid @primarioClaro; "
                                       "border-radius: 12px; }")
                         : theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                       "border-radius: 12px; }"));
    auto* c = new QVBoxLayout(b);
    auto* t = new QLabel(titulo, b);
    t->setStyleSheet(elegida ? theme::hoja("font-weight: bold; color: @primario;")
                             : theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    c->addWidget(t);
    auto* s = new QLabel(texto, b);
    s->setWordWrap(true);
    s->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    c->addWidget(s);
    // Both labels let mouse events through, so a click on the text presses the button beneath.
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    s->setAttribute(Qt::WA_TransparentForMouseEvents);
    return b;
}

} // namespace

ReglasDespachoCocinaCard::ReglasDespachoCocinaCard(PrintersProvider* printers, QWidget* parent)
    : QWidget(parent), _printers(printers) {
    setObjectName(QStringLiteral("ReglasDespachoCocinaCard"));
    setAttribute(Qt::WA_StyledBackground, true);
    theme::aplicarEstilo(this, theme::Estilo::tarjeta);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->addWidget(seccion(QStringLiteral("REGLAS DE IMPRESIÓN DE COMANDAS (SUCURSAL)"), this));
    auto* texto = new QLabel(QStringLiteral("Define desde qué canales se imprimen comandas automáticamente en cocina. "
                                            "La reimpresión manual siempre estará disponible."),
                             this);
    texto->setWordWrap(true);
    texto->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    col->addWidget(texto);
    // Only this container is emptied and refilled; the title and the explanation above it stay.
    _cuerpo = new QWidget(this);
    new QVBoxLayout(_cuerpo);
    _cuerpo->layout()->setContentsMargins(0, 0, 0, 0);
    col->addWidget(_cuerpo);
    // Without a holder there is nothing to listen to, and reconstruir leaves the body empty.
    if (_printers != nullptr) {
        // Coalesced: one redraw after a burst of notices, and never under the switch being clicked.
        auto* pendiente = new QTimer(this);
        pendiente->setSingleShot(true);
        pendiente->setInterval(0);
        connect(pendiente, &QTimer::timeout, this, &ReglasDespachoCocinaCard::reconstruir);
        connect(_printers, &PrintersProvider::changed, pendiente, qOverload<>(&QTimer::start));
    }
    reconstruir();
}

// Turns the general kitchen on and, if it has no printers yet, gives it a first one in the same
// update. It uses _printers unchecked, which holds because the button that leads here is created
// only when there is a holder.
void ReglasDespachoCocinaCard::elegirCocinaGeneral() {
    Cambios c;
    c.modoCocinaGeneral = true;
    // A list that already has printers is left alone: impresorasGenerales is not assigned, so the
    // change carries only the mode.
    if (_printers->impresorasCocinaGeneralSucursal().empty()) {
        const auto todas = _printers->printers();
        std::vector<PrinterConfig> primera;
        // Prefers the first active network printer and otherwise takes the first of the list,
        // whatever its type or state. With an active USB A, a network B that is off and an active
        // network C, it picks C; with only A and B it picks A.
        const auto red = std::find_if(todas.begin(), todas.end(), [](const PrinterConfig& p) {
            return p.activa && p.type == domain::PrinterType::network;
        });
        if (red != todas.end()) {
            primera.push_back(*red);
        } else if (!todas.empty()) {
            primera.push_back(todas.front());
        }
        // With no printers at all this assigns an empty list; the mode is still turned on, and the
        // selector then has its own text for that case.
        c.impresorasGenerales = primera;
    }
    _printers->updateConfigDespachoCocina(c);
}

void ReglasDespachoCocinaCard::reconstruir() {
    auto* col = static_cast<QVBoxLayout*>(_cuerpo->layout());
    while (auto* item = col->takeAt(0)) {
        if (auto* w = item->widget()) {
            // The old rows live until the event loop deletes them, so they are hidden to keep them
            // from overlapping the new ones.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (_printers == nullptr) {
        return;
    }
    // The lambdas below capture this pointer rather than the card, so writing a rule needs nothing
    // from the card itself.
    PrintersProvider* p = _printers;
    const bool local = p->imprimirComandasPosLocal();
    const bool app = p->imprimirComandasAppB2c();
    // Each switch sends a change with just its own field set, so the two channels are edited
    // independently. The text under the title describes the current state and is chosen again on
    // each rebuild.
    col->addWidget(filaInterruptor(
        QStringLiteral("imprimirPosLocal"), QStringLiteral("Ventas locales (POS / Mostrador / Mesas)"),
        local ? QStringLiteral("Se imprimen comandas automáticamente al cobrar o enviar a cocina en el POS.")
              : QStringLiteral("Desactivado: las ventas locales solo imprimen ticket de caja (sin comanda en cocina)."),
        local, [p](bool v) { p->updateConfigDespachoCocina({.imprimirComandasPosLocal = v}); }, _cuerpo));
    col->addWidget(filaInterruptor(
        QStringLiteral("imprimirAppB2c"), QStringLiteral("Pedidos de la App Cliente (B2C)"),
        app ? QStringLiteral("Se imprimen comandas automáticamente al aceptar pedidos entrantes de clientes.")
            : QStringLiteral("Desactivado: los pedidos de la app no imprimen comanda en papel automáticamente."),
        app, [p](bool v) { p->updateConfigDespachoCocina({.imprimirComandasAppB2c = v}); }, _cuerpo));
    // With both channels off no kitchen ticket prints automatically, so the mode and the printers
    // are not offered. The stored mode is not changed, and it shows again when a channel is turned
    // on.
    if (!local && !app) {
        return;
    }
    col->addWidget(seccion(QStringLiteral("MODO DE DESPACHO A IMPRESORAS"), _cuerpo));
    auto* opciones = new QWidget(_cuerpo);
    auto* fila = new QHBoxLayout(opciones);
    fila->setContentsMargins(0, 0, 0, 0);
    const bool general = p->modoCocinaGeneral();
    auto* enrutar = opcion(QStringLiteral("enrutarACocinas"), QStringLiteral("Enrutar a Cocinas"),
                           QStringLiteral("Automático por estación (sin requerir cocineros)"), !general, opciones);
    // Sends only the mode, with no printer list in the change. Choosing the general kitchen goes
    // through a method instead, because it may also have to supply a first printer.
    connect(enrutar, &QPushButton::clicked, this, [p] { p->updateConfigDespachoCocina({.modoCocinaGeneral = false}); });
    fila->addWidget(enrutar, 1);
    auto* cocinaGeneral =
        opcion(QStringLiteral("cocinaGeneral"), QStringLiteral("Cocina General"),
               QStringLiteral("Contingencia: todo sale por las impresoras activas"), general, opciones);
    connect(cocinaGeneral, &QPushButton::clicked, this, &ReglasDespachoCocinaCard::elegirCocinaGeneral);
    fila->addWidget(cocinaGeneral, 1);
    col->addWidget(opciones);
    if (!general) {
        return;
    }
    col->addWidget(seccion(QStringLiteral("IMPRESORAS DE COCINA GENERAL (CONTINGENCIA)"), _cuerpo));
    EstacionImpresorasSelectorCard::Acciones acciones;
    // Adding and removing read the list at the moment of the action, not when the card was drawn,
    // because the update carries the whole list and an old copy would undo changes made since.
    acciones.agregar = [p](const PrinterConfig& nueva) {
        auto lista = p->impresorasCocinaGeneralSucursal();
        lista.push_back(nueva);
        p->updateConfigDespachoCocina({.modoCocinaGeneral = true, .impresorasGenerales = lista});
    };
    acciones.quitar = [p](const QString& id) {
        auto lista = p->impresorasCocinaGeneralSucursal();
        // Removes each entry with this id. An id that is not in the list leaves it as it was, but
        // the update is still sent.
        lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const PrinterConfig& x) { return x.id == id; }),
                    lista.end());
        p->updateConfigDespachoCocina({.modoCocinaGeneral = true, .impresorasGenerales = lista});
    };
    // Switching a printer on or off goes through its own call and keeps it in the list, unlike
    // removing it.
    acciones.encender = [p](const QString& id, bool on) { p->toggleImpresoraEnCocinaGeneral(id, on); };
    // A test print can end after the card has been deleted; this guarded pointer turns null then,
    // and the message is skipped.
    QPointer<ReglasDespachoCocinaCard> yo(this);
    acciones.probar = [p, yo](const PrinterConfig& impresora) -> QFuture<void> {
        PruebaImpresion prueba;
        prueba.titulo = QStringLiteral("PRUEBA COCINA GENERAL");
        prueba.empleadoNombre = QStringLiteral("CONTINGENCIA SUCURSAL");
        prueba.todoElMenu = true;
        // QPromise can be moved but not copied. Sharing it lets the continuation hold it by copy
        // and keeps it alive after this lambda has returned its future.
        auto promesa = std::make_shared<QPromise<void>>();
        promesa->start();
        auto salida = promesa->future();
        // Passing p as the context runs the continuation in the holder's thread, and not in
        // whichever thread completed the print.
        p->sendTestPrint(impresora, prueba).then(p, [yo, impresora, promesa](const data::PrintResult& r) {
            if (yo) {
                if (r.impreso()) {
                    SnackBar::show(
                        yo, QStringLiteral("Prueba enviada a \"") + impresora.name + QStringLiteral("\" exitosamente."),
                        SnackBar::Kind::success);
                } else {
                    SnackBar::show(
                        yo, QStringLiteral("Error al probar \"") + impresora.name + QStringLiteral("\": ") + r.motivo,
                        SnackBar::Kind::error);
                }
            }
            // Finished on success, on failure and when the card is gone, so whoever waits on the
            // returned future is released in all three cases.
            promesa->finish();
        });
        return salida;
    };
    auto* selector = new EstacionImpresorasSelectorCard(std::move(acciones), _cuerpo);
    selector->setMaximumWidth(480);
    const auto todas = p->printers();
    std::vector<PrinterConfig> elegidas;
    // The chosen printers are matched by id against the current list, so a printer renamed since
    // it was chosen shows its new data. One that is no longer in that list falls back to the copy
    // stored with the general kitchen, which keeps it visible and removable.
    for (const PrinterConfig& g : p->impresorasCocinaGeneralSucursal()) {
        auto it = std::find_if(todas.begin(), todas.end(), [&](const PrinterConfig& x) { return x.id == g.id; });
        elegidas.push_back(it != todas.end() ? *it : g);
    }
    // The selector receives the full list, the chosen printers and the ones switched off
    // separately. It is created anew on each rebuild, so it needs no update after this call.
    selector->setDatos(todas, elegidas, p->impresorasApagadasCocinaGeneralSucursal(),
                       QStringLiteral("Agrega al menos una impresora en la pestaña \"Impresoras\" para usar Cocina "
                                      "General."),
                       QStringLiteral("Agregar impresora"));
    col->addWidget(selector);
}

} // namespace korvel::ui
