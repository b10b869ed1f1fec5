#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/widgets/bottom_sheet.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace korvel::ui {

using Forma = ModificadoresEngine::Forma;

ContextoModificadores& ContextoModificadores::predeterminado() {
    static ContextoModificadores contexto;
    return contexto;
}

namespace {

// Answers the caller once, whichever way the dialog ends.
struct Respuesta {
    AlTerminarModificadores alTerminar;
    bool dada = false;
    void dar(std::optional<ConfiguracionPedido> configuracion) {
        if (dada) {
            return;
        }
        dada = true;
        if (alTerminar) {
            alTerminar(std::move(configuracion));
        }
    }
};

// While the dialog is open: Enter, keypad Enter and Escape go to it (before any default button or field)
// when it is the window the user is at, and are consumed; every other key passes. A modal opened above it
// (the image zoom) keeps its own keys.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget* anfitrion, ModificadoresVista* vista)
        : QObject(anfitrion), _anfitrion(anfitrion), _vista(vista) {
        qApp->installEventFilter(this);
    }
    ~FiltroTeclas() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !_anfitrion || !_vista || !_anfitrion->isVisible()) {
            return false;
        }
        if (!esActivo()) {
            return false;
        }
        return _vista->manejarTecla(*static_cast<QKeyEvent*>(event));
    }

private:
    bool esActivo() const {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogo = qobject_cast<QDialog*>(_anfitrion.data())) {
            return modal == dialogo;
        }
        // The sheet is an overlay inside the window: it is on top while no modal dialog is open.
        return modal == nullptr;
    }

    QPointer<QWidget> _anfitrion;
    QPointer<ModificadoresVista> _vista;
};

// The counter's dialog: the card centred over a transparent window-sized modal, 32 from the sides and 24
// from the top and bottom, at most 1040 by 720; a tap outside the card closes it.
class DialogoModificadores : public QDialog {
public:
    DialogoModificadores(QWidget* ventana, ModificadoresVista* vista) : QDialog(ventana), _vista(vista) {
        setObjectName(QStringLiteral("modificadoresDialogDesktop"));
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(true);
        if (ventana) {
            setGeometry(QRect(ventana->mapToGlobal(QPoint(0, 0)), ventana->size()));
        }
        vista->setParent(this);
        vista->setMaximumSize(1040, 720);
        _colocar();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), theme::color(theme::Rol::tinta, 110));
    }
    void resizeEvent(QResizeEvent* event) override {
        QDialog::resizeEvent(event);
        _colocar();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!_vista->geometry().contains(event->position().toPoint())) {
            reject();
        }
    }
    // Enter and Escape belong to the application-wide filter; the dialog's own handling never runs first.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    // The card centred, 32 from the sides and 24 from the top and bottom, at most 1040 by 720.
    void _colocar() {
        const QRect area = rect().adjusted(32, 24, -32, -24);
        const QSize tam(std::min(1040, area.width()), std::min(720, area.height()));
        _vista->setGeometry(QRect(area.center() - QPoint(tam.width() / 2, tam.height() / 2), tam));
    }

    ModificadoresVista* _vista;
};

} // namespace

ConfiguracionPedido configuracionDesdeLinea(const domain::CartItem& linea) {
    ConfiguracionPedido c;
    c.producto = linea.producto;
    c.variante = linea.variante;
    c.opciones = linea.opciones;
    c.notas = linea.nota;
    c.cantidad = linea.qty;
    c.paquete = linea.paquete;
    c.pesoGramos = linea.pesoGramos;
    return c;
}

EdicionLinea edicionDesdeConfiguracion(const domain::CartItem& linea, const ConfiguracionPedido& c,
                                       const FuentePreciosModificadores* precios) {
    const double catalogo = c.variante ? c.variante->precio : c.producto.precioBase;
    const double enVigor = precios ? precios->precioFinal(c.producto, c.variante) : catalogo;
    const bool mismaVariante = (c.variante.has_value() == linea.variante.has_value()) &&
                               (!c.variante || c.variante->idVariante == linea.variante->idVariante);
    EdicionLinea e;
    e.producto = c.producto;
    e.variante = c.variante;
    e.opciones = c.opciones;
    e.qty = c.cantidad;
    e.paquete = c.paquete;
    e.clearPaquete = !c.paquete.has_value();
    e.pesoGramos = c.pesoGramos ? c.pesoGramos : linea.pesoGramos;
    e.nota = c.notas;
    if (std::abs(enVigor - catalogo) > 0.001) {
        e.precioUnitarioAjustado = enVigor;
    } else if (mismaVariante) {
        e.precioUnitarioAjustado = linea.precioUnitarioAjustado;
    }
    return e;
}

QWidget* mostrarModificadoresBottomSheet(QWidget* parent, const domain::Producto& producto,
                                         const std::optional<ConfiguracionPedido>& inicial,
                                         const std::vector<domain::OpcionPersonalizacion>& preseleccionadas,
                                         AlTerminarModificadores alTerminar, const ContextoModificadores& contexto) {
    QWidget* ventana = parent ? parent->window() : nullptr;
    const bool escritorio = ventana == nullptr || ventana->width() >= kAnchoDialogoModificadores;
    auto respuesta = std::make_shared<Respuesta>();
    respuesta->alTerminar = std::move(alTerminar);

    if (escritorio) {
        auto* vista = new ModificadoresVista(producto, inicial, preseleccionadas, Forma::escritorio, contexto);
        auto* dialogo = new DialogoModificadores(ventana, vista);
        new FiltroTeclas(dialogo, vista);
        auto confirmada = std::make_shared<std::optional<ConfiguracionPedido>>();
        QObject::connect(vista, &ModificadoresVista::confirmado, dialogo,
                         [dialogo, confirmada](const ConfiguracionPedido& c) {
                             *confirmada = c;
                             dialogo->accept();
                         });
        QObject::connect(vista, &ModificadoresVista::cerrarSolicitado, dialogo, &QDialog::reject);
        // The caller's continuation runs after the dialog has closed.
        QObject::connect(dialogo, &QDialog::finished, dialogo,
                         [respuesta, confirmada](int) { respuesta->dar(*confirmada); });
        dialogo->open();
        return dialogo;
    }

    auto* vista = new ModificadoresVista(producto, inicial, preseleccionadas, Forma::telefono, contexto);
    BottomSheet::Options opciones;
    opciones.maxHeightFactor = 0.88;
    opciones.maxWidth = 560;
    auto* hoja = BottomSheet::show(parent, vista, opciones, [respuesta](const QVariant& resultado) {
        if (resultado.canConvert<ConfiguracionPedido>()) {
            respuesta->dar(resultado.value<ConfiguracionPedido>());
        } else {
            respuesta->dar(std::nullopt);
        }
    });
    hoja->setObjectName(QStringLiteral("modificadoresSheet"));
    new FiltroTeclas(hoja, vista);
    QObject::connect(vista, &ModificadoresVista::confirmado, hoja,
                     [hoja](const ConfiguracionPedido& c) { hoja->finish(QVariant::fromValue(c)); });
    QObject::connect(vista, &ModificadoresVista::cerrarSolicitado, hoja, [hoja] { hoja->dismiss(); });
    return hoja;
}

} // namespace korvel::ui
