// The shared scaffolds: the console's list screen, the form sheet and the dialog kit, and the screens on them.
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/screens/actividad/registro_actividad_screen.h"
#include "app/presentation/screens/erp/categorias/erp_categorias_screen.h"
#include "app/presentation/screens/erp/mermas/erp_mermas_screen.h"
#include "app/presentation/screens/erp/pagos_habituales/erp_pagos_habituales_screen.h"
#include "app/presentation/screens/erp/proveedores/erp_proveedores_screen.h"
#include "app/presentation/screens/erp/recordatorios/erp_recordatorios_screen.h"
#include "app/presentation/screens/erp/widgets/disco_color.h"
#include "app/presentation/screens/erp/widgets/filas_chips_consola.h"
#include "app/presentation/widgets/delegado_tarjeta_consola.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"
#include "app/presentation/widgets/estados_lista.h"
#include "app/presentation/widgets/hoja_formulario.h"
#include "app/presentation/widgets/modelo_registros.h"
#include "app/presentation/widgets/pantalla_lista_consola.h"
#include "app/presentation/widgets/pintura_tarjeta.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {
namespace {

// Rows are plain strings that read as themselves, so a test can compare what the model answers, or
// which card stands where, with the very texts it handed to setFilas.
class ModeloTextos : public ModeloRegistros<QString> {
public:
    using ModeloRegistros::ModeloRegistros;

protected:
    QString texto(const QString& fila) const override { return fila; }
};

// The smallest screen with every part the list tests need: a 56 px bar, a list, a loading and an
// empty page, and a 180 by 52 button. It sets no error page, and the state test depends on that.
// The using lines open mostrar and mostrarFilas to the tests, which play the part of the screen's
// own loading code.
class PantallaDePrueba : public PantallaListaConsola {
public:
    PantallaDePrueba() : PantallaListaConsola(QStringLiteral("PantallaDePrueba"), 12, 10) {
        auto* barra = new QLabel(QStringLiteral("Barra"));
        barra->setFixedHeight(56);
        setBarra(barra);
        // The screen is the parent of both the model and the delegate, so Qt deletes them with it
        // and the raw member pointers stay valid for as long as the screen does.
        modelo = new ModeloTextos(this);
        ponerLista(QStringLiteral("listaPrueba"), modelo, new QStyledItemDelegate(this));
        setPaginaCargando(Qt::blue, 32);
        setPagina(Estado::vacio, new QLabel(QStringLiteral("Nada")));
        boton = new QPushButton(QStringLiteral("Nuevo"));
        boton->setFixedSize(180, 52);
        setBotonFlotante(boton);
    }
    using PantallaListaConsola::mostrar;
    using PantallaListaConsola::mostrarFilas;

    int recargas = 0;
    ModeloTextos* modelo = nullptr;
    QPushButton* boton = nullptr;

protected:
    // Only counts. As nothing is loaded, the state on show is still the one the test last asked
    // for, and the count tells how often the scaffold wanted a reload.
    void recargar() override { ++recargas; }
};

TEST(PantallaListaConsolaTest, ShowsTheStateItIsToldAndReloadsOnceOnTheFirstShow) {
    PantallaDePrueba p;
    p.resize(400, 700);
    struct Caso {
        bool hayFilas;
        bool cargando;
        const char* cuerpo;
    };
    // The pairs cover the whole table of two flags. Rows win over loading: {true, true} keeps the
    // list on show during a refresh, and the loading flag decides between "cargando" and "vacio"
    // only when there are no rows.
    for (const Caso& c : {Caso{false, true, "cargando"}, Caso{false, false, "vacio"}, Caso{true, true, "lista"},
                          Caso{true, false, "lista"}}) {
        p.mostrarFilas(c.hayFilas, c.cargando);
        EXPECT_EQ(p.cuerpoVisible(), QString::fromLatin1(c.cuerpo)) << c.hayFilas << c.cargando;
    }
    // Without a page of its own an error shows the empty page's place, named as the error.
    p.mostrar(PantallaListaConsola::Estado::error);
    EXPECT_EQ(p.cuerpoVisible(), QStringLiteral("error"));

    // The screen is shown twice with a hide in between, and the count must still be 1. The waits
    // run the event loop, so a reload that was put off until after the show would be counted as
    // well.
    p.show();
    QTest::qWait(20);
    p.hide();
    p.show();
    QTest::qWait(20);
    EXPECT_EQ(p.recargas, 1);
}

TEST(PantallaListaConsolaTest, KeepsTheFloatingButtonInTheCornerAndTheColumnCentredWhenWide) {
    PantallaDePrueba p;
    p.modelo->setFilas({QStringLiteral("Renta"), QStringLiteral("Luz")});
    EXPECT_EQ(p.modelo->rowCount(), 2);
    EXPECT_EQ(p.modelo->data(p.modelo->index(1), Qt::DisplayRole).toString(), QStringLiteral("Luz"));
    // Two rows give the valid indexes 0 and 1; index 2 is one past the end and must answer null
    // instead of reading beyond the rows.
    EXPECT_EQ(p.modelo->fila(2), nullptr);
    p.mostrarFilas(true, false);
    p.show();
    for (const int ancho : {400, 749, 750, 1200}) {
        p.resize(ancho, 700);
        QTest::qWait(5);
        // QRect::right() and bottom() name the last pixel inside the rectangle, hence the - 1: in
        // a screen 400 wide the last column is 399, and the button's right edge must stand the
        // margin to the left of that.
        EXPECT_EQ(p.boton->geometry().right(), ancho - 1 - PantallaListaConsola::kMargenBotonFlotante) << ancho;
        EXPECT_EQ(p.boton->geometry().bottom(), 700 - 1 - PantallaListaConsola::kMargenBotonFlotante) << ancho;
        // The list sits inside nested widgets, so its own geometry is relative to its parent.
        // Mapping its origin to the screen gives a position that can be compared with the screen's
        // width.
        const QRect lista(p.lista()->mapTo(&p, QPoint(0, 0)), p.lista()->size());
        if (ancho >= PantallaListaConsola::kAnchoCentrado) {
            EXPECT_EQ(lista.width(), PantallaListaConsola::kAnchoMaximo) << ancho;
            // The halving is done on integers, so an odd remainder may fall on either side; one
            // pixel of tolerance absorbs it.
            EXPECT_NEAR(lista.x(), (ancho - PantallaListaConsola::kAnchoMaximo) / 2, 1) << ancho;
        } else {
            EXPECT_EQ(lista.width(), ancho) << ancho;
        }
    }
}

// Scrolled to the end, the last card stands clear of the floating button; a list that fits shows as it is.
TEST(PantallaListaConsolaTest, TheListScrollsPastItsLastCardByTheButtonsRoom) {
    PantallaDePrueba p;
    p.mostrarFilas(true, false);
    p.resize(400, 700);
    p.show();
    // One row fits the screen and 200 overflow it, which takes the test through both branches:
    // with one row the scroll range must be 0 and the card must stay at the top, so the extra room
    // may not make a short list scrollable.
    for (const int filas : {1, 200}) {
        std::vector<QString> textos;
        for (int i = 0; i < filas; ++i) {
            textos.push_back(QStringLiteral("Pago %1").arg(i));
        }
        p.modelo->setFilas(std::move(textos));
        // The waits let the view lay out the new rows, and then settle after the scroll, before
        // any rectangle is read; positions taken too early could belong to the old rows.
        QTest::qWait(5);
        p.lista()->scrollToBottom();
        QTest::qWait(5);
        const QRect ultima = p.lista()->visualRect(p.modelo->index(filas - 1));
        if (filas == 1) {
            EXPECT_EQ(p.lista()->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(ultima.top(), 0);
        } else {
            // visualRect is in viewport coordinates, so the difference is the free room under the
            // card. A viewport 100 high ends at pixel 99; a card whose bottom is 79 would leave 99
            // - 79 = 20 px.
            EXPECT_EQ(p.lista()->viewport()->height() - 1 - ultima.bottom(),
                      PantallaListaConsola::kHolguraBotonFlotante);
        }
    }
}

// A screen whose content is its own (tabs over a grid) keeps the bar's rows as wide as the screen and its body in
// the column; a column may be capped at any width.
TEST(PantallaListaConsolaTest, RowsUnderTheBarSpanTheScreenAndTheBodyKeepsToTheColumn) {
    // Has no list and no floating button: a label 40 px high stands for the strip under the bar
    // and another for the body, so the geometry under test comes only from ponerFranja,
    // ponerCuerpo and the column's width.
    class Propia : public PantallaListaConsola {
    public:
        Propia() : PantallaListaConsola(QStringLiteral("Propia"), 0, 0) {
            auto* barra = new QLabel(QStringLiteral("Barra"));
            barra->setFixedHeight(56);
            setBarra(barra);
            franja = new QLabel(QStringLiteral("Pestañas"));
            franja->setFixedHeight(40);
            ponerFranja(franja);
            cuerpo = new QLabel(QStringLiteral("Rejilla"));
            ponerCuerpo(cuerpo);
        }
        using PantallaListaConsola::setAnchoColumna;
        QLabel* franja;
        QLabel* cuerpo;

    protected:
        void recargar() override {}
    };
    // maximo is the column's cap and desde the screen width from which the cap applies, both
    // passed to setAnchoColumna; ancho is the screen's width and cuerpo the body width expected
    // from them.
    struct Caso {
        int maximo;
        int desde;
        int ancho;
        int cuerpo;
    };
    // At 749 the screen is still below kAnchoCentrado, so the body takes all 749 although the cap
    // is 720. With desde 0 the cap of 900 holds at any width: a screen of 1200 gives a body of 900
    // starting at x = (1200 - 900) / 2 = 150, while one of 500 is narrower than the cap and gives
    // 500.
    for (const Caso& c : {Caso{PantallaListaConsola::kAnchoMaximo, PantallaListaConsola::kAnchoCentrado, 1200, 720},
                          Caso{PantallaListaConsola::kAnchoMaximo, PantallaListaConsola::kAnchoCentrado, 749, 749},
                          Caso{900, 0, 1200, 900}, Caso{900, 0, 500, 500}}) {
        Propia p;
        p.setAnchoColumna(c.maximo, c.desde);
        p.resize(c.ancho, 600);
        p.show();
        QTest::qWait(5);
        // The strip starts right under the 56 px bar and ignores the column's cap. The body
        // follows it, so its top must be at 56 + 40 = 96.
        EXPECT_EQ(p.franja->geometry(), QRect(0, 56, c.ancho, 40)) << c.ancho;
        EXPECT_EQ(p.cuerpo->width(), c.cuerpo) << c.ancho << " " << c.maximo;
        EXPECT_NEAR(p.cuerpo->mapTo(&p, QPoint(0, 0)).x(), (c.ancho - c.cuerpo) / 2, 1) << c.ancho;
        EXPECT_EQ(p.cuerpo->mapTo(&p, QPoint(0, 0)).y(), 96);
    }
}

// A list under no floating button ends at its last card; one that acts on keys takes the focus.
TEST(PantallaListaConsolaTest, AListWithoutAButtonEndsAtItsLastCardAndMayTakeTheFocus) {
    class SinBoton : public PantallaListaConsola {
    public:
        SinBoton() : PantallaListaConsola(QStringLiteral("SinBoton"), 0, 0) {
            modelo = new ModeloTextos(this);
            OpcionesLista opciones;
            // These two options are what the test checks: enfocable must give the list
            // Qt::StrongFocus, and holgura 0 must take away the room otherwise kept under the last
            // card for a floating button.
            opciones.enfocable = true;
            opciones.holgura = 0;
            ponerLista(QStringLiteral("lista"), modelo, new QStyledItemDelegate(this), opciones);
            // Called here because this class does not open mostrarFilas to the test. The list is
            // then the state on show before the test puts in its rows.
            mostrarFilas(true, false);
        }
        ModeloTextos* modelo;

    protected:
        void recargar() override {}
    };
    SinBoton p;
    std::vector<QString> textos;
    for (int i = 0; i < 200; ++i) {
        textos.push_back(QStringLiteral("Salida %1").arg(i));
    }
    p.modelo->setFilas(std::move(textos));
    p.resize(400, 600);
    p.show();
    QTest::qWait(5);
    p.lista()->scrollToBottom();
    QTest::qWait(5);
    // With no room kept below it, the last of the 200 cards ends exactly on the viewport's last
    // pixel, height - 1.
    EXPECT_EQ(p.lista()->visualRect(p.modelo->index(199)).bottom(), p.lista()->viewport()->height() - 1);
    EXPECT_EQ(p.lista()->focusPolicy(), Qt::StrongFocus);
}

// Every list of the console keeps its floating button as far in from the corner.
// The console's lists under a floating button, each made without its holders.
std::vector<std::function<PantallaListaConsola*()>> listasConBoton() {
    // Factories, not finished screens, so that nothing is built until a test runs and each test
    // gets fresh ones. The caller owns what a factory returns and must put it in a unique_ptr, as
    // both users do. The screens get empty services or null pointers, so they have to be built and
    // shown without data. A new list screen with a floating button joins both tests by being added
    // here.
    return {
        [] { return new erp::ErpMermasScreen(erp::MermasServicios{}); },
        [] { return new erp::ErpRecordatoriosScreen(erp::RecordatoriosServicios{}); },
        [] { return new erp::ErpPagosHabitualesScreen(erp::PagosHabitualesServicios{}); },
        [] { return new erp::ErpProveedoresScreen(erp::ProveedoresServicios{}); },
        [] { return new erp::ErpCategoriasScreen(nullptr, nullptr); },
    };
}

TEST(PantallaListaConsolaTest, TheConsoleListsPlaceTheirFloatingButtonAlike) {
    for (const auto& crear : listasConBoton()) {
        std::unique_ptr<PantallaListaConsola> p(crear());
        p->resize(800, 700);
        p->show();
        QTest::qWait(5);
        // ASSERT, not EXPECT, because the next line dereferences the button; the object name in
        // the message tells which of the screens failed.
        ASSERT_NE(p->botonFlotante(), nullptr) << p->objectName().toStdString();
        const QRect boton = p->botonFlotante()->geometry();
        EXPECT_EQ(boton.right(), 800 - 1 - PantallaListaConsola::kMargenBotonFlotante) << p->objectName().toStdString();
        EXPECT_EQ(boton.bottom(), 700 - 1 - PantallaListaConsola::kMargenBotonFlotante)
            << p->objectName().toStdString();
    }
}

// Every console list leaves room for its own floating button (the round 56 px ones too) under its last card, and a
// list scrolled to its end shows that card clear of the button.
TEST(PantallaListaConsolaTest, TheRoomPastTheLastCardClearsEveryConsoleFloatingButton) {
    std::vector<std::unique_ptr<PantallaListaConsola>> listas;
    for (const auto& crear : listasConBoton()) {
        // emplace_back returns the unique_ptr it has just stored, so the screen already has its
        // owner when it is shown. All the screens stay alive together until the end of the test.
        listas.emplace_back(crear())->show();
    }
    QTest::qWait(5);
    for (const auto& p : listas) {
        ASSERT_NE(p->botonFlotante(), nullptr);
        // The button takes up its own height plus its margin from the bottom edge, and the room
        // under the last card has to cover both. A button made taller, or a larger margin, needs a
        // larger kHolguraBotonFlotante too.
        EXPECT_GE(PantallaListaConsola::kHolguraBotonFlotante,
                  p->botonFlotante()->height() + PantallaListaConsola::kMargenBotonFlotante)
            << p->objectName().toStdString();
    }
    // The first half compares constants; this half looks at the real result. The button is resized
    // to each of the two heights and the list scrolled to its end, to see that the last card
    // really comes out above the button.
    for (const int alto : {52, 56}) {
        PantallaDePrueba p;
        p.boton->setFixedSize(56, alto);
        p.mostrarFilas(true, false);
        p.resize(400, 700);
        p.show();
        std::vector<QString> textos;
        for (int i = 0; i < 200; ++i) {
            textos.push_back(QStringLiteral("Pago %1").arg(i));
        }
        p.modelo->setFilas(std::move(textos));
        QTest::qWait(5);
        p.lista()->scrollToBottom();
        QTest::qWait(5);
        const QRect ultima = p.lista()->visualRect(p.modelo->index(199));
        // The card's rectangle belongs to the viewport and the button's geometry to the screen, so
        // the card's bottom is mapped to the screen before the two are compared.
        const QPoint pie = p.lista()->viewport()->mapTo(&p, ultima.bottomLeft());
        EXPECT_LT(pie.y(), p.boton->geometry().top()) << alto;
    }
}

// A card of records paints the record of its row inside the card's rectangle and takes its height plus the rows'
// margins; a row of another model paints nothing and takes none.
TEST(DelegadoTarjetaRegistroTest, PaintsTheRecordOfItsRowAndMeasuresItsCard) {
    // A card whose height depends on both the text and the width it is given, so a wrong record or
    // a wrong width shows up in the size. It draws nothing and only notes what it was asked to
    // paint.
    class TarjetaTexto : public DelegadoTarjetaRegistro<QString> {
    public:
        // mutable because pintar is const in the delegate's interface and still has to record its
        // calls.
        mutable std::vector<std::pair<QString, QRect>> pintadas;

    protected:
        // Ten px for each letter, plus a part for the width. The division is between integers, so
        // any width from 400 to 499 adds 4: the 432 px row still gives 4 if the card inside it is
        // somewhat narrower.
        int altoTarjeta(const QString& texto, int ancho) const override { return texto.size() * 10 + ancho / 100; }
        void pintar(QPainter&, const QRect& fila, const QRect& tarjeta, const QString& texto) const override {
            EXPECT_EQ(tarjeta, tarjetaDe(fila));
            pintadas.emplace_back(texto, tarjeta);
        }
    };
    TarjetaTexto tarjeta;
    // The text function changes only what the model says in its roles; the record keeps its lower
    // case. That tells the two apart further down: the delegate must paint "luz", the record, and
    // not "LUZ", the display text.
    ModeloRegistros<QString> modelo([](const QString& t) { return t.toUpper(); });
    modelo.setFilas({QStringLiteral("renta"), QStringLiteral("luz")});
    EXPECT_EQ(modelo.data(modelo.index(1), Qt::DisplayRole).toString(), QStringLiteral("LUZ"));
    EXPECT_EQ(modelo.data(modelo.index(0), Qt::AccessibleTextRole).toString(), QStringLiteral("RENTA"));
    QStyleOptionViewItem opcion;
    opcion.rect = QRect(0, 0, 432, 100);
    struct Caso {
        int fila;
        int alto;
    };
    // "renta" has 5 letters, so its card is 50 + 4 = 54 high, and "luz" has 3, which gives 34; the
    // row then adds its margin above and below.
    for (const Caso& c : {Caso{0, 5 * 10 + 4 + 2 * tarjeta_consola::kMargenFila},
                          Caso{1, 3 * 10 + 4 + 2 * tarjeta_consola::kMargenFila}}) {
        EXPECT_EQ(tarjeta.sizeHint(opcion, modelo.index(c.fila)), QSize(432, c.alto)) << c.fila;
    }
    QImage lienzo(432, 100, QImage::Format_ARGB32);
    QPainter pintor(&lienzo);
    tarjeta.paint(&pintor, opcion, modelo.index(1));
    // Stops the test here if nothing was painted, as the next line reads element 0.
    ASSERT_EQ(tarjeta.pintadas.size(), 1u);
    EXPECT_EQ(tarjeta.pintadas[0].first, QStringLiteral("luz"));
    // A row of a model that holds no such records.
    QStringListModel otro({QStringLiteral("x")});
    // The index comes from a QStringListModel, so there is no record to fetch. The delegate has to
    // notice that and answer height 0, and the paint call below must leave the count of painted
    // cards at 1.
    EXPECT_EQ(tarjeta.sizeHint(opcion, otro.index(0)), QSize(432, 0));
    tarjeta.paint(&pintor, opcion, otro.index(0));
    EXPECT_EQ(tarjeta.pintadas.size(), 1u);
}

// A form sheet with one name field and a header holding a save button and a progress label. Both
// header widgets are handed to setCabecera, which lets the sheet swap one for the other while
// guardarCon is waiting for a save.
class HojaDePrueba : public HojaFormulario {
public:
    HojaDePrueba() : HojaFormulario(QStringLiteral("HojaDePrueba")) {
        auto* fila = new QHBoxLayout;
        guardar = new QPushButton(QStringLiteral("Guardar"));
        progreso = new QLabel(QStringLiteral("…"));
        // Hidden explicitly, since Qt shows a child along with its parent unless the child was
        // hidden on purpose.
        progreso->hide();
        fila->addWidget(guardar);
        fila->addWidget(progreso);
        setCabecera(fila, guardar, progreso);
        ponerCampoNombre(columna(), this,
                         {.etiqueta = QStringLiteral("NOMBRE"),
                          .nombre = QStringLiteral("nombrePrueba"),
                          .ejemplo = QStringLiteral("Ej: Caja"),
                          .error = QStringLiteral("Ingresa el nombre"),
                          .nombreError = QStringLiteral("errorPrueba")});
    }
    using HojaFormulario::guardarCon;
    using HojaFormulario::nombreExigido;

    QPushButton* guardar;
    QLabel* progreso;
};

TEST(HojaFormularioTest, AsksForTheNameAndGivesTheHeaderBackAfterAFailedSave) {
    HojaDePrueba h;
    // Shown before any check, because isVisible() is false for a child of a window that is not on
    // show, whatever the child's own state.
    h.show();
    // Asking for the name has a side effect: with an empty field it returns an empty string and
    // also brings up the error label. Typing hides the label again, and the next call returns the
    // name with its words capitalised, "caja norte" becoming "Caja Norte".
    EXPECT_TRUE(h.nombreExigido().isEmpty());
    EXPECT_TRUE(h.errorNombre()->isVisible());
    QTest::keyClicks(h.campoNombre(), QStringLiteral("caja norte"));
    EXPECT_FALSE(h.errorNombre()->isVisible());
    EXPECT_EQ(h.nombreExigido(), QStringLiteral("Caja Norte"));

    struct Caso {
        bool falla;
        bool guardadoCorrido;
    };
    // Both rounds use the same sheet, and the failed save goes first: it gives the button back, so
    // the second round also proves that a retry works. After the good save the button stays
    // hidden, although guardando() is false again.
    for (const Caso& c : {Caso{true, false}, Caso{false, true}}) {
        // The test holds the promise itself, so the save stays pending until finish() is called
        // and the busy state in between can be checked without racing a real save.
        QPromise<void> guardado;
        guardado.start();
        bool corrido = false;
        QFuture<void> fin =
            h.guardarCon(guardado.future(), QStringLiteral("Error al guardar: "), [&] { corrido = true; });
        EXPECT_TRUE(h.guardando());
        EXPECT_FALSE(h.guardar->isVisible());
        EXPECT_TRUE(h.progreso->isVisible());
        if (c.falla) {
            guardado.setException(std::make_exception_ptr(std::runtime_error("sin red")));
        }
        // Needed in both cases: setException stores the error but does not by itself finish the
        // future.
        guardado.finish();
        // The end of the save may only arrive through the event loop, so the loop keeps it
        // running, for about 100 waits of 5 ms at most, and leaves as soon as fin is done. The
        // ASSERT after it turns a save that never ends into a failure instead of a hang.
        for (int i = 0; i < 100 && !fin.isFinished(); ++i) {
            QTest::qWait(5);
        }
        ASSERT_TRUE(fin.isFinished());
        EXPECT_FALSE(h.guardando());
        EXPECT_EQ(corrido, c.guardadoCorrido);
        // The button comes back only when the save failed, so the user can try again; the typed
        // name has to survive either way.
        EXPECT_EQ(h.guardar->isVisible(), c.falla);
        EXPECT_EQ(h.campoNombre()->text(), QStringLiteral("Caja Norte"));
    }
}

// The activity log shows the scaffold's states in a column 900 wide at most, from any width.
TEST(PantallaListaConsolaTest, TheActivityLogIsAListScreenOfItsOwnWidth) {
    RegistroActividadScreen::Servicios servicios;
    // The provider is built on a null source and has no rows to give, so the screen must come to
    // rest on its empty state.
    servicios.registros = std::make_shared<RegistroActividadProvider>(nullptr);
    RegistroActividadScreen p(servicios);
    p.resize(1300, 700);
    p.show();
    QTest::qWait(5);
    EXPECT_EQ(p.estadoMostrado(), QStringLiteral("vacio"));
    EXPECT_EQ(p.lista()->focusPolicy(), Qt::StrongFocus);
    // The capped column is two parents above the list, so the width is read there. A wrapper added
    // or removed between the two would make this line measure another widget.
    EXPECT_EQ(p.lista()->parentWidget()->parentWidget()->width(), RegistroActividadScreen::kAnchoMaximo);
}

// A row of filter chips hands the tapped chip's key over; only the chip of the chosen key shows selected.
TEST(FilaChipsConsolaTest, AChipHandsItsKeyOverAndOnlyTheChosenKeyIsMarked) {
    QWidget pagina;
    auto* columna = new QVBoxLayout(&pagina);
    std::array<QPushButton*, 3> chips{};
    // Keys and chips are matched by position: claves[i] is the key handed over when chips[i] is
    // tapped, so both must keep the same order and length.
    const std::vector<QString> claves = {QStringLiteral("todos"), QStringLiteral("vencidos"),
                                         QStringLiteral("pagados")};
    for (std::size_t i = 0; i < chips.size(); ++i) {
        chips[i] = erp::chipFiltroConsola(claves[i], QStringLiteral("chip_") + claves[i]);
    }
    QStringList tocadas;
    erp::ponerFilaChips(columna, chips, claves, [&](const QString& clave) { tocadas << clave; });
    pagina.resize(600, 100);
    pagina.show();
    QTest::qWait(5);
    QTest::mouseClick(chips[1], Qt::LeftButton);
    QTest::mouseClick(chips[2], Qt::LeftButton);
    EXPECT_EQ(tocadas, QStringList({QStringLiteral("vencidos"), QStringLiteral("pagados")}));
    struct Caso {
        std::optional<QString> clave;
        std::array<bool, 3> marcados;
    };
    // The first case marks a chip, so the next two also check that an earlier mark is taken off.
    // No key at all and a key that no chip has, "otra", both leave the whole row unmarked.
    for (const Caso& c :
         {Caso{QStringLiteral("vencidos"), {false, true, false}}, Caso{std::nullopt, {false, false, false}},
          Caso{QStringLiteral("otra"), {false, false, false}}}) {
        erp::marcarChips(chips, c.clave);
        for (std::size_t i = 0; i < chips.size(); ++i) {
            // The mark is a dynamic property on the button. One that was never set reads as an
            // invalid QVariant, whose toBool() is false, so an untouched chip counts as unmarked.
            EXPECT_EQ(chips[i]->property("seleccionado").toBool(), c.marcados[i])
                << c.clave.value_or(QStringLiteral("-")).toStdString() << i;
        }
    }
}

// The colour-and-icon choice keeps what was tapped and checks only that disc and that tile.
TEST(KitDialogoTest, TheColourAndIconChoiceKeepsWhatWasTapped) {
    QWidget dialogo;
    auto* columna = new QVBoxLayout(&dialogo);
    static constexpr std::array<const char*, 3> kClaves = {"tag", "store", "coffee"};
    auto* e = new erp::EleccionColorIcono(columna, &dialogo, {6, QStringLiteral("Color"), kClaves, 3, 44},
                                          QStringLiteral("#10B981"), QStringLiteral("store"));
    dialogo.show();
    QTest::qWait(5);
    // Gathers all that is checked, disc texts first and then tile names. Comparing the whole list
    // proves two things at once: that the chosen pair is checked and that no other disc or tile
    // is.
    const auto marcados = [&] {
        QStringList m;
        for (auto* d : e->discos()) {
            if (d->isChecked()) {
                m << d->texto();
            }
        }
        for (auto* t : e->mosaicos()) {
            if (t->isChecked()) {
                m << t->objectName();
            }
        }
        return m;
    };
    EXPECT_EQ(marcados(), QStringList({QStringLiteral("#10B981"), QStringLiteral("icono_store")}));
    QTest::mouseClick(e->discos().front(), Qt::LeftButton);
    // The last tile belongs to the last key, "coffee". Once both clicks are done the starting
    // colour and "store" must have lost their check, or the list would hold more than two entries.
    QTest::mouseClick(e->mosaicos().back(), Qt::LeftButton);
    EXPECT_EQ(e->color(), e->discos().front()->texto());
    EXPECT_EQ(e->icono(), QStringLiteral("coffee"));
    EXPECT_EQ(marcados(), QStringList({e->discos().front()->texto(), QStringLiteral("icono_coffee")}));
}

TEST(KitDialogoTest, ABodyTallerThanItsDialogScrolls) {
    QWidget dialogo;
    const CuerpoDialogo marco = cuerpoDesplazableDialogo(&dialogo, QMargins(24, 22, 24, 22), 10);
    // Thirty labels need far more than the 200 px the dialog is given below, which forces the body
    // to outgrow the viewport.
    for (int i = 0; i < 30; ++i) {
        marco.columna->addWidget(new QLabel(QStringLiteral("Fila %1").arg(i)));
    }
    marco.columna->addWidget(
        botonPrincipalDialogo(QStringLiteral("Guardar"), QStringLiteral("guardar"), theme::Rol::primario));
    dialogo.resize(300, 200);
    dialogo.show();
    QTest::qWait(5);
    auto* area = dialogo.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // The body must keep the height its rows ask for and leave the rest to scrolling, not be
    // squeezed into the viewport.
    EXPECT_GT(marco.cuerpo->height(), area->viewport()->height());
    EXPECT_EQ(marco.columna->contentsMargins(), QMargins(24, 22, 24, 22));
    auto* guardar = dialogo.findChild<QPushButton*>(QStringLiteral("guardar"));
    ASSERT_NE(guardar, nullptr);
    // In a QDialog an auto-default button can be pressed by Enter typed in a field, which would
    // save before the user meant to.
    EXPECT_FALSE(guardar->autoDefault());
    EXPECT_GE(guardar->minimumHeight(), 46);
}

// A page of cards that scrolls whole: its states are rows of the page, one shown at its own height, and a list page
// built again replaces the old one in its place.
class PaginaDePrueba : public PantallaListaConsola {
public:
    // cadaMuestra goes to setCargaEnCadaMuestra and decides whether alMostrarse runs on every show
    // or only on the first. The pages are named so that the tests can find them with findChild,
    // and there is no error page.
    explicit PaginaDePrueba(bool cadaMuestra)
        : PantallaListaConsola(QStringLiteral("PaginaDePrueba"), FormaPagina{{16, 16, 16, 24}, {}, 14}) {
        setCargaEnCadaMuestra(cadaMuestra);
        columna()->addWidget(new QLabel(QStringLiteral("Cifras")));
        auto* cargando = new QLabel(QStringLiteral("Cargando"));
        cargando->setObjectName(QStringLiteral("cargando"));
        setPagina(Estado::cargando, cargando);
        auto* vacio = new QLabel(QStringLiteral("Nada"));
        vacio->setObjectName(QStringLiteral("vacio"));
        setPagina(Estado::vacio, vacio);
        // The stretch takes the height left over, so a short state is not pulled taller than it
        // needs to be.
        columna()->addStretch(1);
        auto* barra = new QHBoxLayout;
        // Inserted at index 0, so the bar stands above the figures although it is built last. It
        // is in the page's column before ponerRecarga fills it with the button and the spinner.
        columna()->insertLayout(0, barra);
        boton = new QToolButton;
        ponerRecarga(barra, boton, QStringLiteral("ruedaPrueba"));
    }
    // A list page `alto` px high, built afresh.
    QWidget* ponerFilas(int alto) {
        // The previous list page is not touched here: setPagina takes it out and disposes of it.
        // Callers must not keep using a pointer from an earlier call.
        auto* filas = new QWidget;
        filas->setObjectName(QStringLiteral("filas"));
        filas->setFixedHeight(alto);
        setPagina(Estado::lista, filas);
        return filas;
    }
    using PantallaListaConsola::mostrar;
    using PantallaListaConsola::mostrarRecargando;
    using PantallaListaConsola::pagina;
    using PantallaListaConsola::setPagina;

    int recargas = 0;
    int muestras = 0;
    QToolButton* boton = nullptr;

protected:
    // The two counters are kept apart. alMostrarse is overridden without calling recargar, so
    // showing this screen adds only to muestras and recargas counts the presses of the reload
    // button alone.
    void recargar() override { ++recargas; }
    void alMostrarse() override { ++muestras; }
};

TEST(PantallaListaConsolaTest, APageShowsOneStateRowAtItsOwnHeightAndScrollsAlongTheScreensEdge) {
    PaginaDePrueba p(false);
    p.resize(600, 400);
    p.show();
    QTest::qWait(5);
    // A QPointer turns null when its widget is destroyed, which is how the test later sees that
    // the replaced page is really gone and not just hidden.
    QPointer<QWidget> primera = p.ponerFilas(900);
    struct Caso {
        PantallaListaConsola::Estado estado;
        const char* visible;
    };
    // The error row expects "vacio", the page that stands in when a screen has none for errors.
    // For each state all three pages are checked, so exactly one may be visible.
    for (const Caso& c :
         {Caso{PantallaListaConsola::Estado::cargando, "cargando"}, Caso{PantallaListaConsola::Estado::vacio, "vacio"},
          Caso{PantallaListaConsola::Estado::error, "vacio"}, Caso{PantallaListaConsola::Estado::lista, "filas"}}) {
        p.mostrar(c.estado);
        QTest::qWait(5);
        for (const char* nombre : {"cargando", "vacio", "filas"}) {
            auto* w = p.findChild<QWidget*>(QString::fromLatin1(nombre));
            ASSERT_NE(w, nullptr) << nombre;
            EXPECT_EQ(w->isVisible(), qstrcmp(nombre, c.visible) == 0) << c.visible << " " << nombre;
        }
    }
    // The list is taller than the screen: the page scrolls, its bar along the screen's right edge.
    ASSERT_NE(p.pagina(), nullptr);
    EXPECT_GT(p.pagina()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(p.pagina()->geometry().right(), p.width() - 1);

    // Built again: the new rows stand where the old ones stood and the old ones go.
    const int y = primera->y();
    QWidget* segunda = p.ponerFilas(300);
    // Gives the event loop time to run a deletion that was put off and to lay the page out again;
    // without it the old rows could still exist, or the new ones have no position yet.
    QTest::qWait(5);
    EXPECT_TRUE(primera.isNull());
    EXPECT_EQ(segunda->y(), y);
    EXPECT_TRUE(segunda->isVisible());
    // A null page removes the state's row without putting another in its place.
    p.setPagina(PantallaListaConsola::Estado::lista, nullptr);
    QTest::qWait(5);
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("filas")), nullptr);
}

TEST(PantallaListaConsolaTest, ATabLoadsOnEveryShowWhenAskedAndTheBarsReloadGivesWayToItsSpinner) {
    for (const bool cadaMuestra : {false, true}) {
        PaginaDePrueba p(cadaMuestra);
        p.show();
        QTest::qWait(20);
        p.hide();
        p.show();
        QTest::qWait(20);
        // Each pass shows its own new screen twice: with loading on every show that makes 2 calls,
        // otherwise only the first show counts.
        EXPECT_EQ(p.muestras, cadaMuestra ? 2 : 1) << cadaMuestra;
        EXPECT_EQ(p.recargas, 0);

        QTest::mouseClick(p.boton, Qt::LeftButton);
        EXPECT_EQ(p.recargas, 1);
        auto* rueda = p.findChild<QWidget*>(QStringLiteral("ruedaPrueba"));
        ASSERT_NE(rueda, nullptr);
        // The spinner and the button are always opposites. The button is disabled as well as
        // hidden while loading, and the second round checks that both effects are undone.
        for (const bool cargando : {true, false}) {
            p.mostrarRecargando(cargando);
            EXPECT_EQ(rueda->isVisible(), cargando);
            EXPECT_EQ(p.boton->isVisible(), !cargando);
            EXPECT_EQ(p.boton->isEnabled(), !cargando);
        }
    }
}

// Two members, so that ModeloRegistrosPor can be pointed at the second and a model that simply
// read the first would be caught.
struct Registro {
    QString nombre;
    QString notas;
};

// A screen whose floating action comes from one of the scaffold's builders.
class PantallaConBoton : public PantallaListaConsola {
public:
    // Builds the floating action with one of two builders, chosen by redondo. They return
    // different button types, so one branch is cast to QAbstractButton to give the conditional a
    // common type. The action adds to a member, which lives as long as the screen that owns the
    // button.
    explicit PantallaConBoton(bool redondo) : PantallaListaConsola(QStringLiteral("PantallaConBoton"), 0, 0) {
        ponerLista(QStringLiteral("lista"), new ModeloTextos(this), new QStyledItemDelegate(this));
        const auto pulsar = [this] { ++pulsaciones; };
        boton = redondo
                    ? static_cast<QAbstractButton*>(
                          ponerBotonRedondo(QStringLiteral("anadir"), QStringLiteral("Añadir"), pulsar))
                    : ponerBotonConTexto(QStringLiteral("nuevo"), QStringLiteral("Nuevo Registro"), "add", 20, pulsar);
    }
    int pulsaciones = 0;
    QAbstractButton* boton = nullptr;

protected:
    void recargar() override {}
};

TEST(PantallaListaConsolaTest, TheFloatingButtonBuildersGiveANamedButtonInTheCornerThatActsOnAClick) {
    for (const bool redondo : {true, false}) {
        PantallaConBoton p(redondo);
        p.resize(500, 600);
        p.show();
        QTest::qWait(5);
        // This class never calls setBotonFlotante, so the builder itself must have registered the
        // button it returns.
        ASSERT_EQ(p.botonFlotante(), p.boton);
        EXPECT_EQ(p.boton->objectName(), redondo ? QStringLiteral("anadir") : QStringLiteral("nuevo"));
        if (redondo) {
            EXPECT_EQ(p.boton->size(), QSize(56, 56));
            EXPECT_EQ(p.boton->toolTip(), QStringLiteral("Añadir"));
        } else {
            EXPECT_EQ(p.boton->text(), QStringLiteral("Nuevo Registro"));
        }
        EXPECT_FALSE(p.boton->icon().isNull()) << redondo;
        EXPECT_EQ(p.boton->geometry().right(), 500 - 1 - PantallaListaConsola::kMargenBotonFlotante) << redondo;
        EXPECT_EQ(p.boton->geometry().bottom(), 600 - 1 - PantallaListaConsola::kMargenBotonFlotante) << redondo;
        QTest::mouseClick(p.boton, Qt::LeftButton);
        EXPECT_EQ(p.pulsaciones, 1) << redondo;
    }
}

TEST(ModeloRegistrosTest, ARowReadsAsTheMemberItIsToldForDisplayAndAccessibility) {
    ModeloRegistrosPor<Registro, &Registro::notas> modelo;
    modelo.setFilas({{QStringLiteral("Renta"), QStringLiteral("Local 4")}, {QStringLiteral("Luz"), QString()}});
    EXPECT_EQ(modelo.data(modelo.index(0), Qt::DisplayRole).toString(), QStringLiteral("Local 4"));
    EXPECT_EQ(modelo.data(modelo.index(0), Qt::AccessibleTextRole).toString(), QStringLiteral("Local 4"));
    // The second record has no notes and must read as an empty text, not fall back on its name.
    EXPECT_EQ(modelo.data(modelo.index(1), Qt::DisplayRole).toString(), QString());
    // Only the roles for display and accessibility are answered here; a tooltip request gets an
    // invalid QVariant.
    EXPECT_FALSE(modelo.data(modelo.index(0), Qt::ToolTipRole).isValid());
    // registroDe gets from an index back to the whole record, including the member the model does
    // not display, and it is called on the base type although the model is a derived one.
    EXPECT_EQ(ModeloRegistros<Registro>::registroDe(modelo.index(1))->nombre, QStringLiteral("Luz"));
}

TEST(EstadosListaTest, AStackShowsThePageOfTheStateAndAnErrorWithoutItsPageTheEmptyOne) {
    QStackedWidget pila;
    // Works on a stack it is handed by pointer. The stack is declared first and therefore outlives
    // it.
    EstadosLista estados(&pila);
    auto* lista = new QWidget;
    auto* vacio = new QWidget;
    estados.setPagina(EstadosLista::Estado::lista, lista);
    estados.setPagina(EstadosLista::Estado::vacio, vacio);
    struct Caso {
        bool hayFilas;
        bool cargando;
        QWidget* pagina;
        const char* cuerpo;
    };
    // No loading page: the stack stays where it was.
    for (const Caso& c : {Caso{true, false, lista, "lista"}, Caso{false, false, vacio, "vacio"},
                          Caso{false, true, vacio, "cargando"}, Caso{true, true, lista, "lista"}}) {
        // The order of the cases matters: the third asks for loading, which has no page, and
        // expects the empty page only because the second case left it there.
        estados.mostrarFilas(c.hayFilas, c.cargando);
        EXPECT_EQ(pila.currentWidget(), c.pagina) << c.cuerpo;
        // The name follows the state that was asked for, not the page on show: "cargando" is
        // reported while the stack still shows the empty page, and the same goes for "error"
        // below.
        EXPECT_EQ(estados.cuerpoVisible(), QString::fromLatin1(c.cuerpo));
    }
    estados.mostrar(EstadosLista::Estado::error);
    EXPECT_EQ(pila.currentWidget(), vacio);
    EXPECT_EQ(estados.cuerpoVisible(), QStringLiteral("error"));
}

// A card of fixed height that records the rows whose card was pressed. The menu button is left to
// the base class, so a press on it must never reach pulsadas.
class TarjetaDePrueba : public DelegadoTarjetaConsola {
public:
    using DelegadoTarjetaConsola::DelegadoTarjetaConsola;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), 120};
    }
    std::vector<int> pulsadas;

protected:
    // fila is the whole row, margins included, and the card is smaller. A point in the margin
    // returns false, meaning the press was not used; one inside the card is recorded and returns
    // true.
    bool pulsada(const QModelIndex& index, const QRect& fila, const QPoint& punto) override {
        if (!tarjetaDe(fila).contains(punto)) {
            return false;
        }
        pulsadas.push_back(index.row());
        return true;
    }
};

TEST(DelegadoTarjetaConsolaTest, TheMenuButtonAsksForTheMenuAndTheRestOfTheCardIsTheCards) {
    PantallaDePrueba p;
    // The screen is made its parent because setItemDelegate does not take ownership of the
    // delegate.
    auto* tarjeta = new TarjetaDePrueba(&p);
    p.lista()->setItemDelegate(tarjeta);
    p.modelo->setFilas({QStringLiteral("Renta"), QStringLiteral("Luz")});
    p.mostrarFilas(true, false);
    p.resize(500, 700);
    p.show();
    QTest::qWait(10);
    std::vector<int> menus;
    QObject::connect(tarjeta, &DelegadoTarjetaConsola::menuPedido, &p,
                     [&](int fila, const QPoint&) { menus.push_back(fila); });
    // Taken only after the rows are laid out, and in viewport coordinates, the same ones the
    // clicks below use. Row 1 is chosen so that a handler always reporting row 0 would fail.
    const QRect fila = p.lista()->visualRect(p.modelo->index(1));
    struct Caso {
        QPoint punto;
        Qt::MouseButton boton;
        bool menu;
        bool tarjeta;
    };
    const QRect menu = DelegadoTarjetaConsola::rectMenu(fila);
    EXPECT_EQ(menu.size(), QSize(tarjeta_consola::kMenu, tarjeta_consola::kMenu));
    EXPECT_TRUE(DelegadoTarjetaConsola::tarjetaDe(fila).contains(menu));
    // The left button on the menu asks for the menu and does not count as a press on the card; the
    // centre of the card does the reverse. A right click on the menu does neither, nor does a
    // click 4 px from the row's left edge, which falls in the margin outside the card.
    for (const Caso& c : {Caso{menu.center(), Qt::LeftButton, true, false},
                          Caso{DelegadoTarjetaConsola::tarjetaDe(fila).center(), Qt::LeftButton, false, true},
                          Caso{menu.center(), Qt::RightButton, false, false},
                          Caso{QPoint(fila.left() + 4, fila.center().y()), Qt::LeftButton, false, false}}) {
        menus.clear();
        tarjeta->pulsadas.clear();
        // Sent to the viewport, as that is the widget on which an item view receives its mouse
        // events.
        QTest::mouseClick(p.lista()->viewport(), c.boton, {}, c.punto);
        EXPECT_EQ(menus, c.menu ? std::vector<int>{1} : std::vector<int>{}) << c.punto.x();
        EXPECT_EQ(tarjeta->pulsadas, c.tarjeta ? std::vector<int>{1} : std::vector<int>{}) << c.punto.x();
    }
}

TEST(FilaPildorasTest, APillThatDoesNotFitIsLeftOutOrCutWhenAsked) {
    QImage lienzo(400, 60, QImage::Format_ARGB32);
    lienzo.fill(Qt::white);
    QPainter p(&lienzo);
    pintura::Pildora estilo;
    estilo.fuente = QFont(QStringLiteral("DejaVu Sans"), 10);
    estilo.relleno = QMarginsF(7, 2, 7, 2);
    // Measured instead of written down, since the width of the text depends on the fonts of the
    // machine running the test.
    const double ancho = pintura::tamanoPildora(QStringLiteral("MENSUAL"), estilo).width();
    for (const bool recortar : {false, true}) {
        // Room for one pill and most of a second.
        pintura::FilaPildoras fila(p, estilo, QPointF(10, 10), 10 + ancho + 6 + ancho * 0.8, 0.16, recortar);
        // An empty text draws nothing and does not move the row on: the pill after it must still
        // start at x = 10.
        EXPECT_TRUE(fila.poner(QString(), Qt::red).isEmpty());
        const QRectF primera = fila.poner(QStringLiteral("MENSUAL"), Qt::red);
        EXPECT_DOUBLE_EQ(primera.left(), 10);
        EXPECT_DOUBLE_EQ(primera.width(), ancho);
        // Were a pill 50 wide, the row would end at 10 + 50 + 6 + 40 = 106. The second pill would
        // start at 66 and need to reach 116, so it is either left out or cut to the 40 px that
        // remain.
        const QRectF segunda = fila.poner(QStringLiteral("MENSUAL"), Qt::blue);
        EXPECT_EQ(segunda.isEmpty(), !recortar) << recortar;
        if (recortar) {
            EXPECT_DOUBLE_EQ(segunda.left(), primera.right() + 6);
            EXPECT_LT(segunda.width(), ancho);
        }
        // Past a pill left out a short one still goes; past a cut one there is no room.
        EXPECT_EQ(fila.poner(QStringLiteral("X"), Qt::blue).isEmpty(), recortar) << recortar;
    }
    // QColor keeps its alpha in an integer, so 0.25 comes back only approximately and is compared
    // with a tolerance.
    EXPECT_NEAR(pintura::tinte(Qt::red, 0.25).alphaF(), 0.25, 0.001);
}

} // namespace
} // namespace korvel::ui
