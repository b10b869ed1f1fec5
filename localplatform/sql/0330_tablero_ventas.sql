-- The sales dashboard's four procedures. Each runs with its owner's rights and first checks that the caller
-- belongs to the business (or fleet) asked for. Their figures are the client's fallback figures to the
-- centavo, so a procedure that fails and the fallback that replaces it never show different numbers.

-- A sale's net amount: an app order counts its counter total, any other sale its total without delivery.
create or replace function korvel_private.neto_venta(p_origen text, p_total numeric, p_total_pos numeric,
                                                     p_costo_envio numeric) returns numeric
language sql immutable as $$
  select case when p_origen = 'b2c' and coalesce(p_total_pos, 0) > 0 then p_total_pos
              else coalesce(p_total, 0) - coalesce(p_costo_envio, 0) end
$$;

-- Paid and neither cancelled nor rejected: the sales the 30-day figures, the chart and the product report count.
create or replace function korvel_private.venta_cuenta_en_metricas(p_estado_venta text, p_estado_pedido text)
returns boolean
language sql immutable as $$
  select lower(coalesce(p_estado_venta, '')) = 'pagada'
         and lower(coalesce(p_estado_pedido, '')) not in ('cancelado', 'rechazado')
$$;

create or replace function korvel_private.exigir_negocio_o_flotilla(p_id text, p_es_flotilla boolean)
returns void
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() not in ('anon', 'authenticated') then
    return;
  end if;
  if p_id is null
     or (not coalesce(p_es_flotilla, false) and not p_id = any (korvel_private.negocios_del_llamante()))
     or (coalesce(p_es_flotilla, false) and not p_id = any (korvel_private.flotillas_del_llamante())) then
    raise exception 'No tienes acceso a los reportes de este negocio' using errcode = '42501';
  end if;
end
$$;

grant execute on function korvel_private.neto_venta(text, numeric, numeric, numeric),
  korvel_private.venta_cuenta_en_metricas(text, text),
  korvel_private.exigir_negocio_o_flotilla(text, boolean) to authenticated, service_role;

-- The shift's figures. A fleet: its orders since the day start (cancelled sales are no order) and the fleet's
-- earnings of what was delivered. A business: the sales of its cash cut (the cut is the window), a paid sale
-- by its net amount, an unpaid one by what was paid of it.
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
  elsif p_id_corte is not null then
    select coalesce(sum(case
                          when v.estado_venta = 'Pagada'
                            then korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio)
                          when coalesce(v.monto_pagado, 0) > 0 then v.monto_pagado
                          else 0
                        end), 0),
           count(*)
      into v_total, v_pedidos
      from ventas v
     where v.id_negocio = p_id_negocio and v.id_corte = p_id_corte
       and v.estado_venta is distinct from 'cancelada';
  end if;
  return jsonb_build_object('total_ventas_hoy', v_total, 'pedidos_hoy', v_pedidos);
end
$$;

-- Net sales per hour ("1d"), per sales day ("1w", "1m") or per month (any other range), every slot of the
-- window present (empty ones at 0), in time order. Slots follow the sales day's clock (UTC-6).
create or replace function fn_obtener_grafica_ganancias(p_id_negocio text, p_rango text, p_fecha_inicio timestamptz,
                                                        p_fecha_fin timestamptz)
returns table (punto_tiempo text, ganancia numeric)
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_unidad text := case p_rango when '1d' then 'hour' when '1w' then 'day' when '1m' then 'day' else 'month' end;
  v_paso interval := case p_rango when '1d' then interval '1 hour' when '1w' then interval '1 day'
                                  when '1m' then interval '1 day' else interval '1 month' end;
  v_desde timestamp;
  v_hasta timestamp;
begin
  perform korvel_private.exigir_negocio_o_flotilla(p_id_negocio, false);
  if p_fecha_inicio is null or p_fecha_fin is null or p_fecha_fin < p_fecha_inicio then
    return;
  end if;
  -- Wall-clock times of the sales day's clock.
  v_desde := date_trunc(v_unidad, (p_fecha_inicio at time zone 'UTC') - interval '6 hours');
  v_hasta := date_trunc(v_unidad, (p_fecha_fin at time zone 'UTC') - interval '6 hours');
  if p_rango not in ('1d', '1w', '1m', '1y') then
    -- The whole history starts at the first month with a sale, not years of empty months before it.
    select greatest(v_desde, coalesce(min(date_trunc('month', (v.creado_en at time zone 'UTC') - interval '6 hours')),
                                      v_hasta))
      into v_desde
      from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en >= p_fecha_inicio and v.creado_en <= p_fecha_fin;
  end if;
  return query
  with ranuras as (
    select g as inicio from generate_series(v_desde, v_hasta, v_paso) g
  ), sumas as (
    select date_trunc(v_unidad, (v.creado_en at time zone 'UTC') - interval '6 hours') as inicio,
           sum(korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio)) as neto
      from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en >= p_fecha_inicio and v.creado_en <= p_fecha_fin
       and korvel_private.venta_cuenta_en_metricas(v.estado_venta, v.estado_pedido)
     group by 1
  )
  select to_char(r.inicio + interval '6 hours', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'), coalesce(s.neto, 0)
    from ranuras r left join sumas s on s.inicio = r.inicio
   order by r.inicio;
end
$$;

-- Net income, count and the five best sellers (by units, then money) of the paid sales since the start. The
-- end is accepted but not applied, as the client's own count applies none: both give the same figures.
create or replace function fn_obtener_resumen_ultimos_30_dias(p_id_negocio text, p_inicio_utc timestamptz,
                                                              p_fin_utc timestamptz default null)
returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_resumen jsonb;
begin
  perform korvel_private.exigir_negocio_o_flotilla(p_id_negocio, false);
  with cuentan as (
    select v.id_venta, korvel_private.neto_venta(v.origen_venta, v.total, v.total_pos, v.costo_envio) as neto
      from ventas v
     where v.id_negocio = p_id_negocio and v.creado_en >= p_inicio_utc
       and korvel_private.venta_cuenta_en_metricas(v.estado_venta, v.estado_pedido)
  ), productos_vendidos as (
    select coalesce(p.nombre, 'Producto Desconocido') as nombre, sum(coalesce(d.cantidad, 0)) as cantidad,
           sum(coalesce(d.subtotal, 0)) as ingreso
      from cuentan s
      join detalles_venta d on d.id_venta = s.id_venta
      left join productos p on p.id = d.id_producto
     group by 1
     order by 2 desc, 3 desc, 1
     limit 5
  )
  select jsonb_build_object(
           'ingreso_neto', (select coalesce(sum(neto), 0) from cuentan),
           'total_ventas', (select count(*) from cuentan),
           'top_productos', (select coalesce(jsonb_agg(jsonb_build_object('nombre', t.nombre, 'cantidad', t.cantidad,
                                                                          'ingreso', t.ingreso)
                                                       order by t.cantidad desc, t.ingreso desc, t.nombre), '[]'::jsonb)
                               from productos_vendidos t))
    into v_resumen;
  return v_resumen;
end
$$;

-- Units and money per product of the paid sales in the window. With a partner's filter: the products of the
-- given categories without the excepted ones, plus the added ones.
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
  select d.id_producto, coalesce(min(p.nombre), 'Producto'), min(p.id_categoria), coalesce(min(c.nombre), 'Sin categoría'),
         sum(coalesce(d.cantidad, 0))::numeric,
         case when sum(coalesce(d.cantidad, 0)) > 0
              then round(sum(coalesce(d.subtotal, 0)) / sum(coalesce(d.cantidad, 0)), 2) else 0 end,
         sum(coalesce(d.subtotal, 0))
    from ventas v
    join detalles_venta d on d.id_venta = v.id_venta
    left join productos p on p.id = d.id_producto
    left join categorias c on c.id_categoria = p.id_categoria
   where v.id_negocio = p_id_negocio and v.creado_en >= p_fecha_inicio and v.creado_en <= p_fecha_fin
     and korvel_private.venta_cuenta_en_metricas(v.estado_venta, v.estado_pedido)
     and (p_id_categoria is null or p.id_categoria = p_id_categoria)
     and (p_ids_productos is null or d.id_producto = any (p_ids_productos))
     and (((p_ids_categorias is null or p.id_categoria = any (p_ids_categorias))
           and (p_ids_productos_excluidos is null or d.id_producto is null
                or not d.id_producto = any (p_ids_productos_excluidos)))
          or (p_ids_productos_incluidos is not null and d.id_producto = any (p_ids_productos_incluidos)))
   group by d.id_producto
   order by 7 desc, 2;
end
$$;

revoke all on function fn_obtener_resumen_dashboard_turno(text, boolean, text, timestamptz),
  fn_obtener_grafica_ganancias(text, text, timestamptz, timestamptz),
  fn_obtener_resumen_ultimos_30_dias(text, timestamptz, timestamptz),
  fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[], text[]) from public;
grant execute on function fn_obtener_resumen_dashboard_turno(text, boolean, text, timestamptz),
  fn_obtener_grafica_ganancias(text, text, timestamptz, timestamptz),
  fn_obtener_resumen_ultimos_30_dias(text, timestamptz, timestamptz),
  fn_reporte_ventas_por_producto(text, timestamptz, timestamptz, text, text[], text[], text[], text[])
  to authenticated, service_role;
