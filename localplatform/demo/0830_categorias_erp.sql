-- The demo's ledger categories beside last month's: a second subcategory of the kitchen's supplies, so the
-- category detail shows its subcategory chips ("Gas LP" and "Tortillas"). Idempotent.
insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, id_categoria_padre, nombre, tipo, icono, color,
                            orden) values
  ('demo-erpcat-tortillas', 'demo-negocio', 'demo-grupo-cocina', 'demo-erpcat-insumos', 'Tortillas', 'gasto',
   'utensils', '#F59E0B', 2)
on conflict do nothing;
