-- The demo ledger's default split of shared expenses over its three selling groups (kitchen 50 %, bar 30 %,
-- desserts 20 %), so the console's settings open with a valid template to edit. Only where none is set yet.

insert into erp_configuracion (id_negocio) values ('demo-negocio') on conflict do nothing;

update erp_configuracion
   set prorrateo_predeterminado = '{"demo-grupo-cocina": 50, "demo-grupo-barra": 30, "demo-grupo-postres": 20}'
 where id_negocio = 'demo-negocio' and prorrateo_predeterminado is null;
