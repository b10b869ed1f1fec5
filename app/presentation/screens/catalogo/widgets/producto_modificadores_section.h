#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class GhostAddCard;
class ModificadoresProvider;
class ProductoFormProvider;

namespace modificadores_section {

// The search key: trimmed, lower case, the acute vowels and "ü" folded; "ñ" stays.
QString normalizar(const QString& texto);

struct Coincidencia {
    bool listado = false;
    // The first three matching options, as written (only with a key).
    QStringList incluye;
};
// The group's name, then each option's name, normalised.
QStringList normalizados(const domain::GrupoPersonalizacion& grupo);
// Whether a group is listed for a normalised key (its name or one of its options contains it); `textos` are its
// normalizados.
Coincidencia coincide(const domain::GrupoPersonalizacion& grupo, const QStringList& textos, const QString& clave);
Coincidencia coincide(const domain::GrupoPersonalizacion& grupo, const QString& clave);

} // namespace modificadores_section

// The product form's modifier groups: the assigned ones in the order the customer sees them (dragged by their
// grip, conditioned, removed), then every group of the business with a search, a tick box each and a card that
// creates a group and assigns it. Everything but a created group reaches the backend with the product's save.
class ProductoModificadoresSection : public QWidget {
    Q_OBJECT
public:
    ProductoModificadoresSection(ProductoFormProvider* form, std::shared_ptr<ModificadoresProvider> modificadores,
                                 std::function<QString()> negocio, QWidget* parent = nullptr);

    QLineEdit* busqueda() const { return _busqueda; }
    QToolButton* limpiar() const { return _limpiar; }
    GhostAddCard* nuevo() const { return _nuevo; }
    QLabel* vacioAsignados() const { return _vacioAsignados; }
    QLabel* vacioLista() const { return _vacioLista; }
    // The assigned groups shown, in order, and the groups the full list shows now.
    QStringList asignadosVisibles() const;
    QStringList listados() const;

    // Of an assigned row.
    QWidget* filaAsignada(const QString& idGrupo) const;
    QWidget* asa(const QString& idGrupo) const;
    QLabel* condicionAsignada(const QString& idGrupo) const;
    QToolButton* configurar(const QString& idGrupo) const;
    QToolButton* quitar(const QString& idGrupo) const;
    // Of a row of the full list.
    QToolButton* casilla(const QString& idGrupo) const;
    QLabel* incluye(const QString& idGrupo) const;
    QLabel* condicionLista(const QString& idGrupo) const;
    QPushButton* disparador(const QString& idGrupo) const;

    // Opens the condition dialog for an assigned group, with the other shown assigned groups as triggers.
    void abrirCondicion(const domain::GrupoPersonalizacion& grupo);
    // The add card: the group sheet, the stored group assigned at the end.
    void crearGrupo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FilaAsignada {
        QWidget* fila;
        QWidget* asa;
        QLabel* nombre;
        QLabel* icono;
        QLabel* condicion;
        QToolButton* configurar;
        QToolButton* quitar;
        // The look last painted (-1: none yet).
        int condicionado = -1;
    };
    struct FilaLista {
        QWidget* fila;
        QToolButton* casilla;
        QLabel* nombre;
        QLabel* opciones;
        QLabel* incluye;
        QLabel* condicion;
        QPushButton* disparador;
        // The look last painted: bit 0 assigned, bit 1 conditioned (-1: none yet).
        int look = -1;
        // The group's name and options normalised for the search (empty until a search needs them).
        QStringList normalizados;
    };

    void refrescar();
    static void pintarAsignada(FilaAsignada& f, bool condicionado);
    static void pintarFilaLista(FilaLista& f, bool asignado, bool condicionado);
    modificadores_section::Coincidencia coincidencia(FilaLista& f, const domain::GrupoPersonalizacion& g);
    void refrescarAsignados();
    void refrescarLista();
    std::vector<domain::GrupoPersonalizacion> asignados() const;
    FilaAsignada& filaAsignadaDe(const domain::GrupoPersonalizacion& grupo);
    FilaLista& filaListaDe(const domain::GrupoPersonalizacion& grupo);
    const domain::GrupoPersonalizacion* grupoDe(const QString& idGrupo) const;
    int posicionDeSoltar(const QString& idArrastrado, int yGlobal) const;

    ProductoFormProvider* _form;
    std::shared_ptr<ModificadoresProvider> _modificadores;
    std::function<QString()> _negocio;
    QString _clave;

    QVBoxLayout* _listaAsignados;
    QWidget* _cajaAsignados;
    QLabel* _vacioAsignados;
    QLineEdit* _busqueda;
    QToolButton* _limpiar;
    GhostAddCard* _nuevo;
    QVBoxLayout* _listaTodos;
    QLabel* _vacioLista;
    QWidget* _marcaSoltar;
    // Rows are kept by group id, so a change redraws texts without building widgets again.
    QHash<QString, FilaAsignada> _filasAsignadas;
    QHash<QString, FilaLista> _filasLista;
    QStringList _ordenAsignados;
    QStringList _ordenLista;
    QString _arrastrando;
    bool _catalogoCambiado = true;
};

} // namespace korvel::ui
