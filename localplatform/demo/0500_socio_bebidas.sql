-- A commission partner of the demo taquería: the fresh-water stall that sells through the counter. It takes the
-- "Bebidas" category except "Refresco" (the business's own) at 40 %, so "Reporte por Producto y Socios" has a
-- partner to settle over the paid sales of earlier days. Idempotent: one fixed id.

insert into socios_negocio (id_socio, id_negocio, nombre, porcentaje_comision, telefono, activo, ids_categorias,
                            ids_productos_excluidos, ids_productos_adicionales)
values ('demo-socio-aguas', 'demo-negocio', 'Aguas Frescas Doña Ñeli', 40, '5512345678', true,
        array['demo-cat-bebidas'], array['demo-prod-refresco'], array[]::text[])
on conflict (id_socio) do nothing;
