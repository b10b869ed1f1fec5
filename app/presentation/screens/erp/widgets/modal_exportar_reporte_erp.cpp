/*
 * Offers the ledger's active period as a CSV file, as a thermal ticket or as text on the
 * clipboard. Each option first gathers its data from the shared services, then closes the sheet,
 * and from there on works with local copies and the widget that opened the modal, because the
 * modal itself may already be gone. The ticket view and the copied summary use the same generated
 * text. VistaTicketErp follows the same order when it copies or prints: take what is needed,
 * close, then report on the opener.
 */
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/data/services/erp/erp_reporte_service.h"
#include "app/platform/clipboard.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/modal_adaptable.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// Held weakly: whoever installs them (the program's container, a test) owns them.
std::weak_ptr<const ServiciosExportacionErp>& instalados() {
    // One slot for the whole program, handed out by reference so that instalarServicios can assign
    // to it.
    static std::weak_ptr<const ServiciosExportacionErp> s;
    return s;
}

// Messages go to the opener only while it is still on screen.
bool visible(QWidget* w) {
    // Callers pass a QPointer, which turns null once the widget is destroyed, so this covers both
    // a hidden and a deleted opener.
    return w != nullptr && w->isVisible();
}

QLabel* tesela(core::MaterialIcon icono, Rol color, const QString& nombre) {
    auto* t = new QLabel;
    t->setObjectName(nombre);
    t->setFixedSize(44, 44);
    t->setAlignment(Qt::AlignCenter);
    t->setPixmap(icono.pixmap(24, theme::color(color)));
    // The selector names this one label, so the tint does not spread to other labels. One role
    // colours both the glyph and the translucent background behind it.
    t->setStyleSheet(
        QStringLiteral("QLabel#%1 { background: %2; border-radius: 12px; }").arg(nombre, cssConAlfa(color, 40)));
    return t;
}

QPushButton* opcion(const QString& nombre, core::MaterialIcon icono, Rol color, const QString& titulo,
                    const QString& subtitulo) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    b->setProperty("consola", QStringLiteral("celda"));
    b->setCursor(Qt::PointingHandCursor);
    // The texts are child labels and the button has no text of its own, so without this a screen
    // reader would have no name to announce.
    b->setAccessibleName(titulo);
    auto* fila = new QHBoxLayout(b);
    fila->setContentsMargins(12, 10, 12, 10);
    fila->setSpacing(12);
    fila->addWidget(tesela(icono, color, nombre + QStringLiteral("Icono")));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = tituloConsola(titulo, 14);
    t->setWordWrap(true);
    textos->addWidget(t);
    textos->addWidget(textoConsola(subtitulo, 12));
    fila->addLayout(textos, 1);
    auto* chevron = new QLabel;
    chevron->setPixmap(core::MaterialIcon("chevron_right").pixmap(22, theme::color(Rol::textoTenue)));
    fila->addWidget(chevron);
    // The button's size hint ignores the layout inside it; without a minimum the two lines of text
    // would be squeezed.
    b->setMinimumHeight(76);
    return b;
}

} // namespace

void ModalExportarReporteErp::instalarServicios(std::shared_ptr<const ServiciosExportacionErp> servicios) {
    // Only the weak reference is stored and the argument is released on return, so the caller must
    // keep its own shared pointer for the services to stay available.
    instalados() = std::move(servicios);
}

std::shared_ptr<const ServiciosExportacionErp> ModalExportarReporteErp::servicios() {
    auto s = instalados().lock();
    // With nothing installed, or its owner gone, callers get a default-built bundle and never a
    // null pointer. They therefore test the members they need, not the bundle itself.
    return s ? s : std::make_shared<const ServiciosExportacionErp>();
}

ModalExportarReporteErp::ModalExportarReporteErp(std::optional<QString> idCategoriaFiltro,
                                                 std::optional<QString> nombreCategoriaFiltro, QWidget* parent)
    : QWidget(parent), _idCategoria(std::move(idCategoriaFiltro)), _nombreCategoria(std::move(nombreCategoriaFiltro)),
      _s(servicios()) {
    setObjectName(QStringLiteral("ModalExportarReporteErp"));
    aplicarHojaConsola(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(22, 20, 22, 24);
    v->setSpacing(12);

    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    cabecera->addWidget(tesela("assessment", Rol::primarioClaro, QStringLiteral("iconoExportar")), 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* titulo = tituloConsola(QStringLiteral("Exportar Reporte ERP"));
    titulo->setObjectName(QStringLiteral("tituloModal"));
    textos->addWidget(titulo);
    // Counted on the same input the CSV is made from, so the category filter applies: ten
    // transactions in the period, three of them in the category, show "(3 reg.)". The label is
    // fixed at creation, while an export reads the ledger again.
    const std::size_t registros = entradaCsv().transacciones.size();
    const QString periodo = _s->erp ? _s->erp->estado().etiquetaRangoActivo() : QString();
    auto* ambito = textoConsola(
        nombreCuenta() + QStringLiteral(" • ") + periodo + QStringLiteral(" (%1 reg.)").arg(registros), 13);
    ambito->setObjectName(QStringLiteral("ambitoExportacion"));
    textos->addWidget(ambito);
    cabecera->addLayout(textos, 1);
    auto* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    cerrarHojaAlPulsar(cerrar, this);
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    v->addLayout(cabecera);

    auto* csv = opcion(QStringLiteral("opcionCsv"), "table_view", Rol::exito,
                       QStringLiteral("Descargar / Compartir Excel (CSV)"),
                       QStringLiteral("Archivo compatible con Excel, Sheets y tablas dinámicas"));
    auto* ticket = opcion(QStringLiteral("opcionTicket"), "receipt_long", Rol::aviso,
                          QStringLiteral("Ver / Imprimir Ticket Térmico POS"),
                          QStringLiteral("Formato físico compacto para impresora de tickets de 58/80mm"));
    auto* resumen =
        opcion(QStringLiteral("opcionResumen"), "content_copy", Rol::cielo, QStringLiteral("Copiar Resumen de Texto"),
               QStringLiteral("Copia los totales y balance para compartir por WhatsApp o notas"));
    connect(csv, &QPushButton::clicked, this, &ModalExportarReporteErp::exportarCsv);
    connect(ticket, &QPushButton::clicked, this, &ModalExportarReporteErp::verTicket);
    connect(resumen, &QPushButton::clicked, this, &ModalExportarReporteErp::copiarResumen);
    v->addWidget(csv);
    v->addWidget(ticket);
    v->addWidget(resumen);
}

BottomSheet* ModalExportarReporteErp::show(QWidget* contexto, std::optional<QString> idCategoriaFiltro,
                                           std::optional<QString> nombreCategoriaFiltro) {
    auto* modal = new ModalExportarReporteErp(std::move(idCategoriaFiltro), std::move(nombreCategoriaFiltro));
    // Recorded for cerrarYDarContexto, which needs a widget that is still there after the sheet
    // closes.
    modal->_contexto = contexto;
    return abrirModalAdaptableOscuro(contexto, modal, 460);
}

QString ModalExportarReporteErp::nombreCuenta() const {
    // A category name given by the opener wins, then the ledger's active group, and "Total" when
    // there is no ledger. The name is only a title; it is the id that filters rows.
    if (_nombreCategoria) {
        return *_nombreCategoria;
    }
    return _s->erp ? _s->erp->estado().nombreGrupoActivo() : QStringLiteral("Total");
}

data::EntradaCsvErp ModalExportarReporteErp::entradaCsv() const {
    data::EntradaCsvErp e;
    e.nombreCuenta = nombreCuenta();
    // Without a ledger the result holds just the account name and no transactions, so the header
    // counts 0.
    if (!_s->erp) {
        return e;
    }
    const ErpEstado& estado = _s->erp->estado();
    e.categorias = estado.categorias();
    e.grupos = estado.grupos();
    e.etiquetaPeriodo = estado.etiquetaRangoActivo();
    for (const domain::ErpTransaccion& t : estado.transaccionesFiltradas()) {
        // No category id lets every transaction of the filtered period through.
        if (!_idCategoria || t.idCategoriaErp == _idCategoria) {
            e.transacciones.push_back(t);
        }
    }
    return e;
}

data::ResumenTicketErp ModalExportarReporteErp::resumenTicket() const {
    data::ResumenTicketErp r;
    r.nombreCuenta = nombreCuenta();
    // The conditional yields a temporary optional, and binding it to a const reference keeps it
    // alive until the function ends.
    const auto& negocio = _s->negocio ? _s->negocio->negocio() : std::nullopt;
    // A missing business and one with an empty name both fall back to the generic title, so the
    // ticket always has a heading.
    r.nombreNegocio = negocio && !negocio->nombre.isEmpty() ? negocio->nombre : QStringLiteral("Mi Negocio");
    // Without a ledger the two names are still filled in and the rest stays at its defaults.
    if (!_s->erp) {
        return r;
    }
    const ErpEstado& estado = _s->erp->estado();
    r.categorias = estado.categorias();
    r.gastosPorCategoria = estado.montosPorCategoriaGastos();
    r.ingresosPorCategoria = estado.montosPorCategoriaIngresos();
    r.balanceNeto = estado.balanceNetoPeriodo();
    r.totalGastos = estado.totalGastosPeriodo();
    r.totalIngresos = estado.totalIngresosPeriodo();
    r.etiquetaPeriodo = estado.etiquetaRangoActivo();
    return r;
}

// Ends the sheet and returns the widget on which to go on. Callers must copy whatever they need
// from the members beforehand and leave `this` alone afterwards.
QWidget* ModalExportarReporteErp::cerrarYDarContexto() {
    Haptics::medium();
    // Settled before the sheet ends, since window() needs the modal alive. It is the fallback when
    // no opener was recorded or the opener has been destroyed.
    QWidget* contexto = _contexto ? _contexto.data() : window();
    terminarHoja(this);
    return contexto;
}

void ModalExportarReporteErp::exportarCsv() {
    // The input and the services are taken before the sheet closes, as both come from members.
    data::EntradaCsvErp entrada = entradaCsv();
    auto s = _s;
    // Guarded, because the export answers through a callback and the opener may be destroyed in
    // the meantime.
    QPointer<QWidget> contexto = cerrarYDarContexto();
    if (!contexto) {
        return;
    }
    SnackBar::show(contexto, QStringLiteral("Generando archivo CSV..."), SnackBar::Kind::info, 1000);
    // The callback holds its own shared pointer to the services, so they last until the export has
    // answered, even with the modal gone.
    data::ErpReporteService::exportarYCompartirCsv(
        contexto, s->documentos, std::move(entrada), [contexto, s](const data::ErpReporteService::Exportacion& r) {
            // With the opener hidden or gone the outcome is not shown, whether the export worked
            // or not.
            if (!visible(contexto)) {
                return;
            }
            if (!r.error.isEmpty()) {
                // The user gets a general message; the error's own text is not shown.
                SnackBar::show(contexto, QStringLiteral("No fue posible exportar el reporte."), SnackBar::Kind::error,
                               4000);
            } else if (r.ruta) {
                // Reached only when there is a path. A result with neither error nor path ends
                // without a message.
                const QString ruta = *r.ruta;
                // Copied for the "Abrir" action, which may be clicked well after this callback has
                // returned.
                auto documentos = s->documentos;
                SnackBar::show(
                    contexto, QStringLiteral("Guardado en: ") + ruta, SnackBar::Kind::success, QStringLiteral("Abrir"),
                    [documentos, ruta] { documentos->abrir(ruta); }, 8000);
            }
        });
}

void ModalExportarReporteErp::verTicket() {
    // The text is made while the modal is still alive, because resumenTicket reads its members.
    const QString texto = data::ErpReporteService::generarTicketTermicoTexto(resumenTicket());
    auto s = _s;
    QWidget* contexto = cerrarYDarContexto();
    if (contexto != nullptr) {
        // The view opens on the modal's opener, so it takes the place of the sheet just closed and
        // does not stack on top of it.
        VistaTicketErp::show(contexto, texto, s);
    }
}

void ModalExportarReporteErp::copiarResumen() {
    // The same text the ticket view shows, so a pasted summary matches the ticket for the same
    // data.
    const QString texto = data::ErpReporteService::generarTicketTermicoTexto(resumenTicket());
    auto s = _s;
    QPointer<QWidget> contexto = cerrarYDarContexto();
    // A machine without a clipboard is reported after the sheet has closed, so the message appears
    // on the opener.
    if (!s->portapapeles) {
        if (visible(contexto)) {
            SnackBar::show(contexto, QStringLiteral("No hay portapapeles en este equipo."), SnackBar::Kind::error);
        }
        return;
    }
    // The copy is made even when the opener is no longer visible; only the confirmation depends on
    // that.
    data::ErpReporteService::copiarResumenAlPortapapeles(*s->portapapeles, texto);
    if (visible(contexto)) {
        SnackBar::show(contexto, QStringLiteral("Resumen copiado al portapapeles."), SnackBar::Kind::success, 4000);
    }
}

VistaTicketErp::VistaTicketErp(QString texto, std::shared_ptr<const ServiciosExportacionErp> servicios,
                               QWidget* contexto)
    : _texto(std::move(texto)), _s(std::move(servicios)), _contexto(contexto) {
    setObjectName(QStringLiteral("VistaTicketErp"));
    aplicarHojaConsola(this);
    // setStyleSheet replaces the whole sheet, so the console's rules, applied just above, are read
    // back and these are added after them. Swapping the two calls would lose one set.
    setStyleSheet(styleSheet() +
                  theme::hoja("QPlainTextEdit#textoTicket { background: @fondoCajon; color: @textoInverso; border: "
                              "none; border-radius: 12px; padding: 10px; }"
                              "QPlainTextEdit#textoTicket QScrollBar:vertical { background: transparent; width: 8px; "
                              "margin: 4px 0; }"
                              "QPlainTextEdit#textoTicket QScrollBar::handle:vertical { background: @textoTenue; "
                              "border-radius: 4px; min-height: 24px; }"
                              "QPlainTextEdit#textoTicket QScrollBar::add-line, QPlainTextEdit#textoTicket "
                              "QScrollBar::sub-line { height: 0; width: 0; }"
                              "QPlainTextEdit#textoTicket QScrollBar::add-page, QPlainTextEdit#textoTicket "
                              "QScrollBar::sub-page { background: transparent; }"
                              "QPushButton[consola=\"secundario\"] { background: transparent; color: @textoInverso; "
                              "border: 1px solid @textoTenue; border-radius: 12px; min-height: 46px; }"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 18, 20, 20);
    v->setSpacing(12);
    v->addLayout(cabeceraIconoConsola(this, "receipt_long", Rol::aviso, QStringLiteral("Ticket Térmico ERP")));

    auto* cuerpo = new QPlainTextEdit;
    cuerpo->setObjectName(QStringLiteral("textoTicket"));
    cuerpo->setReadOnly(true);
    // A wrapped line would break the ticket's columns, so long lines stay whole.
    cuerpo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text is aligned with spaces, which needs glyphs of equal width.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    cuerpo->setFont(mono);
    // A final line break would show as an empty last line: "A", break, "B", break takes two lines
    // here instead of three. Just one is dropped, and _texto keeps it for copying and printing.
    cuerpo->setPlainText(_texto.endsWith(u'\n') ? _texto.chopped(1) : _texto);
    cuerpo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 32 columns and the panel's padding, never more than 400.
    const int ancho = QFontMetrics(mono).horizontalAdvance(QString(32, u'M')) + 40;
    // With glyphs 8 pixels wide the width is 32 times 8 plus 40, or 296; with 12 pixels it would
    // be 424 and is held at 400.
    cuerpo->setFixedWidth(std::min(400, ancho));
    cuerpo->setMinimumHeight(360);
    cuerpo->setMaximumHeight(420);
    v->addWidget(cuerpo, 1, Qt::AlignHCenter);

    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(10);
    auto* copiar = new QPushButton(QStringLiteral("Copiar"));
    copiar->setObjectName(QStringLiteral("copiar"));
    copiar->setProperty("consola", QStringLiteral("secundario"));
    copiar->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    copiar->setCursor(Qt::PointingHandCursor);
    connect(copiar, &QPushButton::clicked, this, &VistaTicketErp::copiar);
    acciones->addWidget(copiar, 1);
    auto* imprimir = botonPrincipalConsola(QStringLiteral("Imprimir"), QStringLiteral("imprimir"));
    connect(imprimir, &QPushButton::clicked, this, &VistaTicketErp::imprimir);
    acciones->addWidget(imprimir, 1);
    v->addLayout(acciones);
}

BottomSheet* VistaTicketErp::show(QWidget* contexto, const QString& texto,
                                  std::shared_ptr<const ServiciosExportacionErp> servicios) {
    const BottomSheet::Options opciones = opcionesDialogoConsola(460);
    // The context serves twice: the sheet opens on it, and the view keeps it for the messages
    // shown after closing.
    return BottomSheet::show(contexto, new VistaTicketErp(texto, std::move(servicios), contexto), opciones);
}

void VistaTicketErp::copiar() {
    // Taken out of the member first, because the view may be destroyed once its sheet ends.
    QPointer<QWidget> contexto = _contexto;
    if (_s->portapapeles) {
        data::ErpReporteService::copiarResumenAlPortapapeles(*_s->portapapeles, _texto);
    }
    // Worked out before closing for the same reason: _s belongs to the view.
    const bool copiado = _s->portapapeles != nullptr;
    terminarHoja(this);
    if (visible(contexto)) {
        SnackBar::show(contexto,
                       copiado ? QStringLiteral("Ticket copiado al portapapeles.")
                               : QStringLiteral("No hay portapapeles en este equipo."),
                       copiado ? SnackBar::Kind::success : SnackBar::Kind::error, 4000);
    }
}

void VistaTicketErp::imprimir() {
    QPointer<QWidget> contexto = _contexto;
    // Printers and text are copied out before the sheet ends; nothing below reads a member.
    auto impresoras = _s->impresoras;
    const QString texto = _texto;
    terminarHoja(this);
    // Copying goes ahead without a visible opener, but printing stops here, since the coordinator
    // is given that widget to work on.
    if (!visible(contexto)) {
        return;
    }
    // Either the printers provider or its cashier coordinator can be missing, and both cases give
    // the same warning.
    if (!impresoras || impresoras->cashier() == nullptr) {
        SnackBar::show(contexto, QStringLiteral("No hay impresoras de caja activas configuradas."),
                       SnackBar::Kind::warning);
        return;
    }
    // The coordinator reports the real outcome: printed where, failed where, or no cash printer.
    impresoras->cashier()->imprimirDocumentoCustom(
        contexto,
        [texto](platform::escpos::PaperSize papel) {
            // The bytes depend on the paper size, which is known only when the coordinator calls
            // this. The text is captured by value, so the call may come after this method has
            // returned.
            return data::ErpReporteService::bytesTicketTermico(texto, papel);
        },
        QStringLiteral("Reporte ERP"));
}

} // namespace korvel::ui::erp
