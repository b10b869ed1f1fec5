-- The transaction form's demo: the ice supplier's own expense category, so that an expense booked in it carries
-- the supplier (the kitchen's supplies already have the subcategories "Gas LP" and "Tortillas"). Idempotent.
insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, id_categoria_padre, id_proveedor, nombre, tipo,
                            icono, color, orden) values
  ('demo-erpcat-proveedor-hielo', 'demo-negocio', null, null, 'demo-proveedor-hielo', 'Hielos La Estrella', 'gasto',
   'truck', '#0EA5E9', 4)
on conflict do nothing;
