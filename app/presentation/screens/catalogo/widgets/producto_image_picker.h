#pragma once

#include <QPixmap>
#include <QWidget>

class QToolButton;

namespace korvel::ui {

class KorvelCachedImage;
class ProductoFormProvider;

// The product's photo tile (80 × 80): the picked picture, else the stored one, else "Foto". A tap offers the
// gallery, the camera and, with a picture, "Eliminar foto"; the red corner button removes it at once. The file
// is uploaded only when the form is saved.
class ProductoImagePicker : public QWidget {
    Q_OBJECT
public:
    explicit ProductoImagePicker(ProductoFormProvider* form, QWidget* parent = nullptr);

    void actualizar();
    // Opens the choice sheet (what a tap does).
    void abrirOpciones();
    QToolButton* botonEliminar() const { return _eliminar; }
    bool muestraPlaceholder() const;

    QSize sizeHint() const override { return {80, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void elegir(bool camara);

    ProductoFormProvider* _form;
    KorvelCachedImage* _remota = nullptr;
    QToolButton* _eliminar;
    QWidget* _insignia;
    QString _archivoMostrado;
    QPixmap _local;
};

} // namespace korvel::ui
