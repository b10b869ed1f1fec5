-- The demo's ledger groups: the kitchen, the bar and desserts, each taking its product category, so a closed
-- cut books one income row per group and payment method. Accounts receivable keeps its balance but takes no
-- part of the catalogue, and the kitchen is the default group for anything no group claims. Idempotent.

insert into grupos_negocio (id_grupo, id_negocio, nombre, color, icono, orden, balance, filtro_catalogo,
                            todo_el_catalogo) values
  ('demo-grupo-cocina', 'demo-negocio', 'Cocina', '#F59E0B', 'store', 1, 0,
   '{"todo_el_catalogo": false, "categorias": ["demo-cat-tacos"], "productos": []}', false),
  ('demo-grupo-barra', 'demo-negocio', 'Barra', '#0EA5E9', 'tag', 2, 0,
   '{"todo_el_catalogo": false, "categorias": ["demo-cat-bebidas"], "productos": []}', false),
  ('demo-grupo-postres', 'demo-negocio', 'Postres', '#EC4899', 'tag', 3, 0,
   '{"todo_el_catalogo": false, "categorias": ["demo-cat-postres"], "productos": []}', false)
on conflict do nothing;

update grupos_negocio
   set filtro_catalogo = '{"todo_el_catalogo": false, "categorias": [], "productos": []}', todo_el_catalogo = false
 where id_grupo = 'demo-grupo-cxc' and filtro_catalogo is null;

insert into erp_configuracion (id_negocio, id_grupo_predeterminado) values ('demo-negocio', 'demo-grupo-cocina')
on conflict (id_negocio) do update set id_grupo_predeterminado = excluded.id_grupo_predeterminado
 where erp_configuracion.id_grupo_predeterminado is null;
