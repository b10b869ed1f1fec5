-- The product report reads each sale and each of its lines once: a ticket's line total comes from a window over
-- its lines as they are joined (before, a subquery per line, planned again for each use of the figure, read every
-- ticket's lines four times). The rows are those of the earlier definition, to the centavo.
--
-- The planner also learns how many sales count in the figures: without statistics on the two state expressions it
-- took one sale in two hundred and planned nested loops over what are thousands of rows.
create statistics if not exists ventas_cuenta_en_metricas_stats
  on (lower(coalesce(estado_venta, ''))), (lower(coalesce(estado_pedido, ''))) from ventas;
analyze ventas;

create or replace function fn_reporte_ventas_por_producto(p_id_negocio text, p_fecha_inicio timestamptz,
                                                          p_fecha_fin timestamptz, p_id_categoria text default null,
                                                          p_ids_productos text[] default null,
                                                          p_ids_categorias text[] default null,
                                                          p_ids_productos_incluidos text[] default null,
                                                          p_ids_productos_excluidos text[] default null)
returns table (id_producto text, nombre_producto text, id_categoria text, nombre_categoria text,
               cantidad_total numeric, precio_promedio numeric, total_generado numeric)
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
begin
  perform korvel_private.exigir_negocio_o_flotilla(p_id_negocio, false);
  return query
  with lineas as (
    select d.id_producto, d.cantidad, d.subtotal,
           korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio) as neto,
           sum(coalesce(d.subtotal, 0)) over (partition by d.id_venta) as suma_venta
      from ventas v
      join detalles_venta d on d.id_venta = v.id_venta
     where v.id_negocio = p_id_negocio and v.creado_en >= p_fecha_inicio and v.creado_en <= p_fecha_fin
       and korvel_private.venta_cuenta_en_metricas(v.estado_venta, v.estado_pedido)
  ), por_producto as (
    -- The lines' sums by product first; the product's name, category and the filters (all of the product) then
    -- apply to one row per product rather than to every line. A line's share of its ticket's difference is
    -- divided out only where the ticket took something off or added it.
    select l.id_producto, sum(coalesce(l.cantidad, 0)) as cantidad, sum(coalesce(l.subtotal, 0)) as total,
           sum(case when l.suma_venta > 0 and l.neto <> l.suma_venta
                    then coalesce(l.subtotal, 0) * (l.neto - l.suma_venta) / l.suma_venta else 0 end) as ajuste
      from lineas l
     group by l.id_producto
  ), elegidos as materialized (
    select s.id_producto, coalesce(p.nombre, 'Producto') as nombre, p.id_categoria,
           coalesce(c.nombre, 'Sin categoría') as categoria, s.cantidad, s.total, s.ajuste
      from por_producto s
      left join productos p on p.id = s.id_producto
      left join categorias c on c.id_categoria = p.id_categoria
     where (p_id_categoria is null or p.id_categoria = p_id_categoria)
       and (p_ids_productos is null or s.id_producto = any (p_ids_productos))
       and (((p_ids_categorias is null or p.id_categoria = any (p_ids_categorias))
             and (p_ids_productos_excluidos is null or s.id_producto is null
                  or not s.id_producto = any (p_ids_productos_excluidos)))
            or (p_ids_productos_incluidos is not null and s.id_producto = any (p_ids_productos_incluidos)))
  ), ajuste as (
    select round(sum(e.ajuste), 2) as total from elegidos e
  )
  select * from (
    select e.id_producto, e.nombre, e.id_categoria, e.categoria, e.cantidad::numeric,
           case when e.cantidad > 0 then round(e.total / e.cantidad, 2) else 0 end, e.total
      from elegidos e
     order by 7 desc, 2
  ) productos
  union all
  select null::text, 'Descuentos y cargos del ticket'::text, null::text, 'Ticket'::text, 0::numeric, 0::numeric,
         a.total
    from ajuste a
   where coalesce(a.total, 0) <> 0;
end
$$;

revoke all on function fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[],
                                                      text[]) from public;
grant execute on function fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[],
                                                         text[]) to authenticated, service_role;
