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
class QToolButton;
class QVBoxLayout;

namespace korvel::ui {

class GhostAddCard;
class ListaGruposDisponibles;
struct GrupoDisponible;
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
    // The full list, painted; a listed group's row as it shows it (none when not listed).
    ListaGruposDisponibles* lista() const { return _lista; }
    const GrupoDisponible* filaLista(const QString& idGrupo) const;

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

    void refrescar();
    static void pintarAsignada(FilaAsignada& f, bool condicionado);
    modificadores_section::Coincidencia coincidencia(std::size_t posicion, const domain::GrupoPersonalizacion& g);
    void refrescarAsignados();
    void refrescarLista();
    std::vector<domain::GrupoPersonalizacion> asignados() const;
    FilaAsignada& filaAsignadaDe(const domain::GrupoPersonalizacion& grupo);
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
    ListaGruposDisponibles* _lista;
    QLabel* _vacioLista;
    QWidget* _marcaSoltar;
    // Rows are kept by group id, so a change redraws texts without building widgets again.
    QHash<QString, FilaAsignada> _filasAsignadas;
    // Each catalogue group's name and options normalised for the search, by its place in the catalogue's list
    // (empty until a search needs them).
    std::vector<QStringList> _normalizados;
    QStringList _ordenAsignados;
    QStringList _ordenLista;
    QString _arrastrando;
    bool _catalogoCambiado = true;
};

} // namespace korvel::ui
