#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPushButton;

namespace korvel::ui {

class KorvelCachedImage;
class ProductoFormProvider;

// The initials of a product name: the first letters of its first two words, upper case; "?" for an empty name.
QString inicialesProducto(const QString& nombre);
// The placeholder's gradient seed: the trimmed name's stable hash in decimal, or "preview" for an empty name.
QString semillaGradiente(const QString& nombre);

// The gradient with the product's initials, shown where there is no photo.
class PreviewGradiente : public QWidget {
    Q_OBJECT
public:
    explicit PreviewGradiente(QWidget* parent = nullptr);
    void setNombre(const QString& nombre);
    const QString& iniciales() const { return _iniciales; }
    const QString& semilla() const { return _semilla; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _iniciales = QStringLiteral("?");
    QString _semilla = QStringLiteral("preview");
};

// The photo band at the top of the preview: the picked photo, the stored one or the gradient, a fade into the
// sheet, an optional drag handle, the heart, and "Cambiar foto" in the "Editar" mode.
class PreviewB2cHeader : public QWidget {
    Q_OBJECT
public:
    PreviewB2cHeader(ProductoFormProvider* form, bool asa, QWidget* parent = nullptr);

    void actualizar(bool editMode);

    PreviewGradiente* gradiente() const { return _gradiente; }
    QPushButton* cambiarFoto() const { return _cambiar; }
    KorvelCachedImage* imagen() const { return _imagen; }
    bool muestraArchivo() const { return !_archivo.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elegirFoto();

    ProductoFormProvider* _form;
    bool _asa;
    PreviewGradiente* _gradiente;
    KorvelCachedImage* _imagen = nullptr;
    QString _url;
    QString _rutaArchivo;
    QImage _archivo;
    QWidget* _capa;
    QPushButton* _cambiar;
};

} // namespace korvel::ui
