-- The sales figures count what was charged, as the cash cut does.

-- Units and money per product of the paid sales in the window, at their line prices, then one row (no
-- product) with what the tickets took off or added over those lines: discounts, coupons and points taken
-- off, tax and extra charges added. Each ticket's difference is shared over its lines by their subtotals, so
-- a partner's filter keeps the part of the lines it selects. The rows add up to what was charged.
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
  with cuentan as (
    select v.id_venta, korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio) as neto,
           (select sum(coalesce(x.subtotal, 0)) from detalles_venta x where x.id_venta = v.id_venta) as lineas
      from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en >= p_fecha_inicio and v.creado_en <= p_fecha_fin
       and korvel_private.venta_cuenta_en_metricas(v.estado_venta, v.estado_pedido)
  ), elegidas as (
    select d.id_producto, d.cantidad, d.subtotal, p.nombre, p.id_categoria, c.nombre as categoria,
           case when coalesce(s.lineas, 0) > 0 then coalesce(d.subtotal, 0) * (s.neto - s.lineas) / s.lineas
                else 0 end as ajuste
      from cuentan s
      join detalles_venta d on d.id_venta = s.id_venta
      left join productos p on p.id = d.id_producto
      left join categorias c on c.id_categoria = p.id_categoria
     where (p_id_categoria is null or p.id_categoria = p_id_categoria)
       and (p_ids_productos is null or d.id_producto = any (p_ids_productos))
       and (((p_ids_categorias is null or p.id_categoria = any (p_ids_categorias))
             and (p_ids_productos_excluidos is null or d.id_producto is null
                  or not d.id_producto = any (p_ids_productos_excluidos)))
            or (p_ids_productos_incluidos is not null and d.id_producto = any (p_ids_productos_incluidos)))
  ), por_producto as (
    select e.id_producto, coalesce(min(e.nombre), 'Producto') as nombre, min(e.id_categoria) as id_categoria,
           coalesce(min(e.categoria), 'Sin categoría') as categoria, sum(coalesce(e.cantidad, 0))::numeric as cantidad,
           case when sum(coalesce(e.cantidad, 0)) > 0
                then round(sum(coalesce(e.subtotal, 0)) / sum(coalesce(e.cantidad, 0)), 2) else 0 end as promedio,
           sum(coalesce(e.subtotal, 0)) as total
      from elegidas e
     group by e.id_producto
  ), ajuste as (
    select round(sum(e.ajuste), 2) as total from elegidas e
  )
  select * from (
    select pp.id_producto, pp.nombre, pp.id_categoria, pp.categoria, pp.cantidad, pp.promedio, pp.total
      from por_producto pp
     order by 7 desc, 2
  ) productos
  union all
  select null::text, 'Descuentos y cargos del ticket'::text, null::text, 'Ticket'::text, 0::numeric, 0::numeric,
         a.total
    from ajuste a
   where coalesce(a.total, 0) <> 0;
end
$$;

-- The shift's figures. A fleet: its orders since the day start (cancelled sales are no order) and the fleet's
-- earnings of what was delivered. A business: today's sales over all its cuts since the start given (a paid
-- sale by its net amount, an unpaid one by what was paid of it) and today's orders, so a cut closed and the
-- next one opened do not start the day again at zero. The cut is accepted but no longer narrows the figures.
create or replace function fn_obtener_resumen_dashboard_turno(p_id_negocio text, p_es_flotilla boolean,
                                                              p_id_corte text, p_inicio_utc timestamptz)
returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_total numeric := 0;
  v_pedidos bigint := 0;
begin
  perform korvel_private.exigir_negocio_o_flotilla(p_id_negocio, p_es_flotilla);
  if coalesce(p_es_flotilla, false) then
    select coalesce(sum(coalesce(v.ganancia_flotilla, 0)) filter (where v.estado_pedido = 'entregado'), 0),
           count(*) filter (where v.estado_venta is distinct from 'cancelada')
      into v_total, v_pedidos
      from ventas v
     where v.id_flotilla = p_id_negocio and v.creado_en >= p_inicio_utc;
  elsif p_inicio_utc is not null then
    select coalesce(sum(case
                          when v.estado_venta = 'Pagada'
                            then korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio)
                          when coalesce(v.monto_pagado, 0) > 0 then v.monto_pagado
                          else 0
                        end), 0),
           count(*)
      into v_total, v_pedidos
      from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en >= p_inicio_utc
       and v.estado_venta is distinct from 'cancelada';
  end if;
  return jsonb_build_object('total_ventas_hoy', v_total, 'pedidos_hoy', v_pedidos);
end
$$;

revoke all on function fn_obtener_resumen_dashboard_turno(text, boolean, text, timestamptz),
  fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[], text[]) from public;
grant execute on function fn_obtener_resumen_dashboard_turno(text, boolean, text, timestamptz),
  fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[], text[])
  to authenticated, service_role;
