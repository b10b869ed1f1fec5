-- The product form in the demo: stock and barcodes switched on for the business, so the form shows its stock
-- and barcode sections, and one active category without products ("Antojitos"), whose empty grid offers
-- "Añadir producto". The demo products keep stock control off, so selling them is not limited. Applied once,
-- with the category: switches the owner changes later are kept.
with nueva as (
  insert into categorias (id_categoria, id_negocio, nombre)
  values ('demo-cat-antojitos', 'demo-negocio', 'Antojitos')
  on conflict do nothing
  returning id_categoria
)
update negocios
   set configuracion_modulos = configuracion_modulos || '{"control_inventario": true, "codigo_barras": true}'::jsonb
 where id = 'demo-negocio' and exists (select 1 from nueva);
