#include "app/presentation/tablet/widgets/tablet_cart_panel.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::OrderModality;

int alturaMaximaFooterCarrito(int altoVentana) {
    return std::clamp(static_cast<int>(altoVentana * 0.72), 260, 680);
}

BotonAjustes botonAjustes(std::optional<domain::UserRole> rol, double propina, double cargosExtra, bool tieneAjustes) {
    if (cart::esRolMesero(rol)) {
        const bool activo = propina > 0 || cargosExtra > 0;
        return {activo ? QStringLiteral("Propina / Cargo extra activos")
                       : QStringLiteral("Agregar propina o cargo extra"),
                activo};
    }
    return {tieneAjustes ? QStringLiteral("Ajustes del pedido (Activos)")
                         : QStringLiteral("Ajustar envío, promos o cargo extra"),
            tieneAjustes};
}

namespace {

QLabel* texto(const QString& t, double size, core::FontWeight weight, const QColor& color) {
    auto* label = new QLabel(t);
    label->setFont(core::AppFonts::font(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

// A row of the footer that names what the modality still asks for (customer, table); its screens belong to
// the customer and table features.
QWidget* filaContexto(const QString& nombre, const core::MaterialIcon& icono, const QString& titulo) {
    auto* row = new QWidget;
    row->setObjectName(nombre);
    row->setMinimumHeight(40);
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }").arg(nombre));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(10, 8, 10, 8);
    auto* i = new QLabel;
    i->setPixmap(icono.pixmap(18, core::brand::textSecondary));
    h->addWidget(i);
    auto* t = texto(titulo, 12.5, core::FontWeight::semiBold, core::brand::text);
    t->setObjectName(QStringLiteral("titulo"));
    h->addWidget(t, 1);
    return row;
}

// Takes a rebuilt part out at once; it is deleted after the current event (a tap inside it may be running).
void retirar(QWidget* w) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

} // namespace

TabletCartPanel::TabletCartPanel(Dependencias deps, int width, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("TabletCartPanel"));
    setFixedWidth(width);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#TabletCartPanel { background: #F8FAFC; border-left: 1px solid #E2E8F0; }") +
                  core::AppTheme::scrollBarStyleSheet(false));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    _header = new QWidget;
    column->addWidget(_header);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("lineasCarrito"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* lista = new QWidget;
    lista->setObjectName(QStringLiteral("lista"));
    lista->setStyleSheet(QStringLiteral("#lista { background: transparent; }"));
    _lista = new QVBoxLayout(lista);
    _lista->setContentsMargins(0, 0, 0, 12);
    _lista->setSpacing(6);
    _scroll->setWidget(lista);
    _scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(_scroll, 1);

    _vacio = new QWidget;
    _vacio->setObjectName(QStringLiteral("ticketVacio"));
    auto* vacio = new QVBoxLayout(_vacio);
    vacio->addStretch();
    auto* circulo = new QLabel;
    circulo->setFixedSize(72, 72);
    circulo->setAlignment(Qt::AlignCenter);
    circulo->setPixmap(core::MaterialIcon("shopping_cart").pixmap(34, core::brand::textHint));
    circulo->setStyleSheet(QStringLiteral("background: #EEF2F7; border-radius: 36px;"));
    vacio->addWidget(circulo, 0, Qt::AlignHCenter);
    auto* titulo = texto(QStringLiteral("Ticket vacío"), 16, core::FontWeight::bold, core::brand::text);
    titulo->setAlignment(Qt::AlignCenter);
    vacio->addWidget(titulo);
    auto* hint = texto(QStringLiteral("Toca productos del catálogo\npara agregarlos a la venta."), 12.5,
                       core::FontWeight::medium, core::brand::textSecondary);
    hint->setAlignment(Qt::AlignCenter);
    vacio->addWidget(hint);
    vacio->addStretch();
    column->addWidget(_vacio, 1);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("pieCarrito"));
    footer->setStyleSheet(QStringLiteral("#pieCarrito { background: transparent; }"));
    auto* pie = new QVBoxLayout(footer);
    pie->setContentsMargins(0, 0, 4, 0);
    pie->setSpacing(8);
    pie->addWidget(new TabletModalidadGrid(_deps.cart, _deps.rol, _deps.puedeCrearPedidosDomicilio));
    _filasModalidad = new QWidget;
    auto* filas = new QVBoxLayout(_filasModalidad);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(6);
    pie->addWidget(_filasModalidad);
    auto* ajustes = new QPushButton;
    ajustes->setObjectName(QStringLiteral("botonAjustes"));
    ajustes->setCursor(Qt::PointingHandCursor);
    ajustes->setMinimumHeight(40);
    connect(ajustes, &QPushButton::clicked, this, [this] {
        if (_deps.ajustes) {
            _deps.ajustes(this);
        }
    });
    _botonAjustes = ajustes;
    pie->addWidget(ajustes);
    auto* totales = new CartTotalsCard(_deps.cart, true);
    connect(totales, &CartTotalsCard::ajustesRequested, this, [this] {
        if (_deps.ajustes) {
            _deps.ajustes(this);
        }
    });
    _totales = totales;
    pie->addWidget(totales);
    CartCtaFooter::Acciones acciones;
    acciones.cobrar = [this] {
        if (_deps.cobrar) {
            _deps.cobrar(this);
        }
    };
    acciones.enviar = [this] {
        if (_deps.enviar) {
            _deps.enviar(this);
        }
    };
    acciones.guardar = [this] {
        if (_deps.guardar) {
            _deps.guardar(this);
        }
    };
    pie->addWidget(new CartCtaFooter(_deps.cart, _deps.preferences, _deps.rol, true, acciones));
    _footerScroll = new QScrollArea;
    _footerScroll->setObjectName(QStringLiteral("pieScroll"));
    _footerScroll->setFrameShape(QFrame::NoFrame);
    _footerScroll->setWidgetResizable(true);
    _footerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _footerScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    _footerScroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    _footerScroll->setWidget(footer);
    _footerScroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    _footerScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    footer->installEventFilter(this);
    column->addWidget(_footerScroll);

    connect(_deps.cart.get(), &CartProvider::changed, this, &TabletCartPanel::refrescar);
    if (_deps.horarios) {
        connect(_deps.horarios.get(), &HorariosProvider::changed, this, &TabletCartPanel::refrescarFilasModalidad);
    }
    refrescar();
}

QWidget* TabletCartPanel::makeHeader() {
    const CartState& s = _deps.cart->state();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("cabeceraCarrito"));
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* icono = new QLabel;
    icono->setFixedSize(38, 38);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("receipt_long").pixmap(20, core::brand::primary));
    icono->setStyleSheet(QStringLiteral("background: #DBEAFE; border-radius: 11px;"));
    h->addWidget(icono);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(0);
    textos->addWidget(
        texto(QStringLiteral("TICKET EN CURSO"), 10, core::FontWeight::extraBold, core::brand::textSecondary));
    auto* mesa = texto(s.mesa().value_or(QStringLiteral("Mostrador")), 16, core::FontWeight::bold, core::brand::text);
    mesa->setObjectName(QStringLiteral("mesaCarrito"));
    textos->addWidget(mesa);
    h->addLayout(textos, 1);
    if (!s.items().empty() && !cart::esRolMesero(_deps.rol)) {
        auto* vaciar = new QToolButton;
        vaciar->setObjectName(QStringLiteral("vaciarTicket"));
        vaciar->setToolTip(QStringLiteral("Vaciar ticket"));
        vaciar->setCursor(Qt::PointingHandCursor);
        vaciar->setIcon(core::MaterialIcon("remove_shopping_cart").icon(20, core::brand::danger));
        vaciar->setIconSize(QSize(20, 20));
        vaciar->setFixedSize(40, 40);
        vaciar->setStyleSheet(QStringLiteral("QToolButton { background: #FEF2F2; border: none; border-radius: 12px; }"
                                             "QToolButton:hover { background: #FEE2E2; }"));
        connect(vaciar, &QToolButton::clicked, this, [this] {
            Haptics::medium();
            _deps.cart->clearItemsOnly();
        });
        h->addWidget(vaciar);
    }
    return header;
}

void TabletCartPanel::refrescar() {
    const CartState& s = _deps.cart->state();
    // The header only when its table or its emptying button changed.
    const QString firmaCabecera = s.mesa().value_or(QStringLiteral("Mostrador")) + QChar(0x1F) +
                                  (s.items().empty() ? QStringLiteral("vacio") : QString());
    if (firmaCabecera != _firmaCabecera) {
        _firmaCabecera = firmaCabecera;
        auto* viejo = _header;
        _header = makeHeader();
        static_cast<QVBoxLayout*>(layout())->replaceWidget(viejo, _header);
        retirar(viejo);
    }

    const bool vacio = s.items().empty() && !s.editingVentaId().has_value();
    _vacio->setVisible(vacio);
    _scroll->setVisible(!vacio);
    QHash<QString, Fila> anteriores;
    anteriores.swap(_filas);
    std::vector<CartLineRow*> nuevas;
    nuevas.reserve(s.items().size());
    for (const auto& linea : s.items()) {
        const QString firma = firmaFilaCarrito(s, linea, _deps.rol);
        CartLineRow* row = nullptr;
        // A row still showing this line keeps its widgets: unchanged, or with its new figures set in place.
        if (const auto it = anteriores.find(linea.id);
            it != anteriores.end() && it->row && (it->firma == firma || it->row->actualizar(linea, _deps.rol))) {
            row = it->row;
            anteriores.erase(it);
        } else {
            row = new TabletCartItemRow(_deps.cart, linea, _deps.rol);
            connect(row, &CartLineRow::editarLinea, this, [this](const QString& id) {
                if (_deps.editarLinea) {
                    _deps.editarLinea(this, id);
                }
            });
        }
        nuevas.push_back(row);
        _filas.insert(linea.id, {firma, row});
    }
    colocarFilas(nuevas);
    for (const Fila& vieja : std::as_const(anteriores)) {
        if (vieja.row) {
            retirar(vieja.row);
        }
    }

    const BotonAjustes boton = botonAjustes(_deps.rol, s.propina(), s.cargoExtraTotal(), s.tieneAjustes());
    if (const QString firma = boton.texto + (boton.activo ? QStringLiteral("+") : QString()); firma != _firmaAjustes) {
        _firmaAjustes = firma;
        pintarBotonAjustes(boton);
    }
    static_cast<CartTotalsCard*>(_totales)->refrescar();
    // The modality rows (customer with points and debt, table, scheduling picker) only when what they show changed.
    const QString firmaModalidad =
        QStringList{QString::number(s.modality() ? static_cast<int>(*s.modality()) : -1),
                    s.clienteNombre().value_or(QString()),
                    s.clienteId().value_or(QString()),
                    s.clienteTelefono().value_or(QString()),
                    QString::number(s.puntosDisponibles()),
                    QString::number(s.deudaCliente() ? s.deudaCliente()->totalDeuda : 0.0, 'f', 2),
                    s.mesa().value_or(QString()),
                    s.scheduled().value_or(QString())}
            .join(QChar(0x1F));
    if (firmaModalidad != _firmaModalidad) {
        _firmaModalidad = firmaModalidad;
        refrescarFilasModalidad();
    }
    resizeEvent(nullptr);
}

void TabletCartPanel::pintarBotonAjustes(const BotonAjustes& boton) {
    auto* ajustes = static_cast<QPushButton*>(_botonAjustes);
    ajustes->setText(boton.texto);
    const QColor color = boton.activo ? core::brand::primaryLight : core::brand::textSecondary;
    ajustes->setIcon(core::MaterialIcon("tune").icon(18, color));
    ajustes->setStyleSheet(
        QStringLiteral(
            "QPushButton#botonAjustes { color: %1; background: %2; border: 1px solid %3; border-radius: 12px; "
            "font-weight: 600; padding: 0 10px; }")
            .arg(color.name(), boton.activo ? QStringLiteral("#EFF6FF") : QStringLiteral("#F8FAFC"),
                 boton.activo ? color.name() : QStringLiteral("#E2E8F0")));
}

void TabletCartPanel::colocarFilas(const std::vector<CartLineRow*>& filas) {
    // The same number of lines (a quantity, a note, a price changed): rows swapped in place, so the list's
    // layout is not rebuilt around a hundred rows.
    const int n = static_cast<int>(filas.size());
    bool enSuLugar = _lista->count() == n + 1;
    QSet<QWidget*> colocadas;
    for (int i = 0; enSuLugar && i < n; ++i) {
        colocadas.insert(_lista->itemAt(i)->widget());
    }
    for (int i = 0; enSuLugar && i < n; ++i) {
        // A kept row must stand where it stood; only new rows take a place.
        QWidget* fila = filas[static_cast<size_t>(i)];
        enSuLugar = fila == _lista->itemAt(i)->widget() || !colocadas.contains(fila);
    }
    if (enSuLugar) {
        for (int i = 0; i < n; ++i) {
            QWidget* actual = _lista->itemAt(i)->widget();
            if (actual != filas[static_cast<size_t>(i)]) {
                delete _lista->replaceWidget(actual, filas[static_cast<size_t>(i)]);
            }
        }
        return;
    }
    // The rows stay children of the list while they are taken out of its layout and put back in order.
    while (QLayoutItem* item = _lista->takeAt(0)) {
        delete item;
    }
    for (CartLineRow* row : filas) {
        _lista->addWidget(row);
    }
    _lista->addStretch();
}

void TabletCartPanel::refrescarFilasModalidad() {
    auto* filas = static_cast<QVBoxLayout*>(_filasModalidad->layout());
    while (QLayoutItem* item = filas->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            retirar(w);
        }
        delete item;
    }
    const CartState& s = _deps.cart->state();
    const auto modalidad = s.modality();
    const auto cliente = [&](const QString& vacio) {
        QWidget* fila = filaContexto(QStringLiteral("filaCliente"), core::MaterialIcon("person"),
                                     s.clienteNombre().value_or(vacio));
        // An identified customer: the points to redeem, and the pending credit debt (never to a waiter or
        // car-wash attendant).
        const bool identificado = s.clienteId() || (s.clienteNombre() && !s.clienteNombre()->trimmed().isEmpty()) ||
                                  (s.clienteTelefono() && !s.clienteTelefono()->trimmed().isEmpty());
        auto* h = static_cast<QHBoxLayout*>(fila->layout());
        if (identificado && s.puntosDisponibles() > 0) {
            auto* puntos = texto(QStringLiteral("%1 pts").arg(s.puntosDisponibles()), 11, core::FontWeight::bold,
                                 QColor(0x16, 0xA3, 0x4A));
            puntos->setObjectName(QStringLiteral("puntosCliente"));
            h->addWidget(puntos);
        }
        const bool ocultarDeuda = _deps.rol == domain::UserRole::mesero || _deps.rol == domain::UserRole::lavador;
        if (identificado && !ocultarDeuda && s.deudaCliente() && s.deudaCliente()->totalDeuda > 0.01) {
            auto* deuda = texto(QStringLiteral("Deuda: $%1").arg(std::llround(s.deudaCliente()->totalDeuda)), 11,
                                core::FontWeight::bold, Qt::white);
            deuda->setObjectName(QStringLiteral("deudaCliente"));
            deuda->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; padding: 2px 6px;")
                                     .arg(core::brand::danger.name()));
            h->addWidget(deuda);
        }
        if (_deps.identificarCliente) {
            fila->setCursor(Qt::PointingHandCursor);
            fila->installEventFilter(this);
        }
        return fila;
    };
    const auto agenda = [&](bool compacto) -> QWidget* {
        AgendarPicker::Fuentes fuentes;
        if (auto horarios = _deps.horarios) {
            if (!compacto) {
                horarios->asegurarCargado(_deps.idNegocio);
            }
            fuentes.horarios = [horarios] { return horarios->horarios(); };
            fuentes.excepciones = [horarios] { return horarios->excepciones(); };
        }
        fuentes.intervaloMinutos = _deps.intervaloReserva;
        auto cart = _deps.cart;
        auto* picker = new AgendarPicker(
            std::move(fuentes), s.scheduled(), [cart](std::optional<QString> valor) { cart->setScheduled(valor); },
            compacto);
        picker->setObjectName(QStringLiteral("filaAgenda"));
        return picker;
    };
    if (modalidad == OrderModality::agendar) {
        filas->addWidget(cliente(QStringLiteral("Identificar cliente (requerido)")));
        filas->addWidget(agenda(false));
    } else if (modalidad == OrderModality::domicilio) {
        filas->addWidget(cliente(QStringLiteral("Seleccionar cliente")));
        filas->addWidget(agenda(true));
    } else if (modalidad == OrderModality::local) {
        filas->addWidget(filaContexto(QStringLiteral("filaMesa"), core::MaterialIcon("table_restaurant"),
                                      s.mesa().value_or(QStringLiteral("Sin mesa"))));
        filas->addWidget(cliente(QStringLiteral("Identificar cliente (opcional)")));
    } else if (modalidad == OrderModality::llevar) {
        filas->addWidget(cliente(QStringLiteral("Cliente que recoge (opcional)")));
        filas->addWidget(agenda(true));
    }
    _filasModalidad->setVisible(filas->count() > 0);
}

void TabletCartPanel::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) {
        QWidget::resizeEvent(event);
    }
    ajustarPie();
}

bool TabletCartPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == u"filaCliente" &&
        _deps.identificarCliente) {
        _deps.identificarCliente(this);
        return true;
    }
    // Rows shown after a cart change resize the footer: measure it again whenever its layout asks.
    if (watched == _footerScroll->widget() && event->type() == QEvent::LayoutRequest) {
        QTimer::singleShot(0, this, [guard = QPointer<TabletCartPanel>(this)] {
            if (guard != nullptr) {
                guard->ajustarPie();
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TabletCartPanel::ajustarPie() {
    // The footer takes the height its content asks for, up to the limit; beyond it, it scrolls.
    const int limite = alturaMaximaFooterCarrito(window()->height());
    _footerScroll->setMaximumHeight(limite);
    _footerScroll->setMinimumHeight(std::min(limite, _footerScroll->widget()->sizeHint().height() + 2));
}

QStringList TabletCartPanel::idsLineas() const {
    QStringList ids;
    for (int i = 0; i < _lista->count(); ++i) {
        if (auto* row = qobject_cast<CartLineRow*>(_lista->itemAt(i)->widget())) {
            ids << row->idLinea();
        }
    }
    return ids;
}

bool TabletCartPanel::mostrandoVacio() const {
    return !_vacio->isHidden();
}

} // namespace korvel::ui
