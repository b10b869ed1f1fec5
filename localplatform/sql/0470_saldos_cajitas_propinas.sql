-- Tip jars: balances and a jar's history, worked out by the same rules the device uses when these cannot
-- answer. A paid, tipped sale goes to its own jar column, else to the business's sale-to-jar map
-- ("cajitas_ventas_map_<business>" in configuraciones_globales), else to the jar listing its employee, else to
-- the general jar (the first active jar without employees; in a history, the first jar when there is none).
-- A withdrawal is a cash exit of subtype "propina" whose concept carries "[Cajita:<id>]".

create or replace function korvel_private.exigir_negocio_cajitas(p_id_negocio text)
returns void
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if korvel_private.rol_api() not in ('anon', 'authenticated') then
    return;
  end if;
  if p_id_negocio is null or not p_id_negocio = any (korvel_private.negocios_del_llamante()) then
    raise exception 'No tienes acceso a las cajitas de este negocio' using errcode = '42501';
  end if;
end
$$;

-- The jar each paid, tipped sale of the business goes to, with its tip to the centavo.
create or replace function korvel_private.propinas_por_cajita(p_id_negocio text, p_primera_sin_general boolean)
returns table (id_venta text, id_cajita text, propina numeric, folio text, metodo_pago text, creado_en timestamptz)
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_mapa jsonb := '{}'::jsonb;
  v_general text;
begin
  begin
    select g.valor::jsonb into v_mapa from configuraciones_globales g
     where g.clave = 'cajitas_ventas_map_' || p_id_negocio;
    if v_mapa is null or jsonb_typeof(v_mapa) <> 'object' then
      v_mapa := '{}'::jsonb;
    end if;
  exception when others then
    v_mapa := '{}'::jsonb;
  end;
  select c.id_cajita into v_general from cajitas_propinas c
   where c.id_negocio = p_id_negocio and c.activa and cardinality(c.empleados_ids) = 0
   order by c.creado_en, c.id_cajita limit 1;
  if v_general is null and p_primera_sin_general then
    select c.id_cajita into v_general from cajitas_propinas c
     where c.id_negocio = p_id_negocio and c.activa order by c.creado_en, c.id_cajita limit 1;
  end if;
  return query
  with activas as (
    select c.id_cajita, c.empleados_ids, row_number() over (order by c.creado_en, c.id_cajita) as orden
      from cajitas_propinas c where c.id_negocio = p_id_negocio and c.activa
  ), por_empleado as (
    select distinct on (e.id_empleado) e.id_empleado, a.id_cajita
      from activas a cross join lateral unnest(a.empleados_ids) as e(id_empleado)
     order by e.id_empleado, a.orden desc
  )
  select v.id_venta, coalesce(
           (select a.id_cajita from activas a where a.id_cajita = v.id_cajita_propina),
           (select a.id_cajita from activas a where a.id_cajita = v_mapa ->> v.id_venta),
           (select pe.id_cajita from por_empleado pe where pe.id_empleado = nullif(v.id_usuario, '')),
           v_general),
         round(v.propina, 2), v.folio, v.metodo_pago, v.creado_en
    from ventas v
   where v.id_negocio = p_id_negocio and v.estado_venta = 'Pagada' and round(v.propina, 2) > 0
     and coalesce(v.estado_pedido, '') not in ('cancelado', 'rechazado');
end
$$;

create or replace function fn_obtener_saldos_cajitas_propinas(p_id_negocio text)
returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_resultado jsonb;
begin
  perform korvel_private.exigir_negocio_cajitas(p_id_negocio);
  with entradas as (
    select p.id_cajita, sum(p.propina) as total
      from korvel_private.propinas_por_cajita(p_id_negocio, false) p
     where p.id_cajita is not null group by p.id_cajita
  ), retiros as (
    select (regexp_match(m.concepto, '\[Cajita:([^\]]+)\]', 'i'))[1] as id_cajita, sum(round(m.monto, 2)) as total
      from movimientos_caja m
     where m.id_negocio = p_id_negocio and m.tipo = 'salida' and m.subtipo_salida = 'propina'
       and m.concepto ~* '\[Cajita:[^\]]+\]'
     group by 1
  )
  select coalesce(jsonb_agg(jsonb_build_object(
           'id_cajita', c.id_cajita,
           'id_negocio', c.id_negocio,
           'nombre', c.nombre,
           'empleados_ids', to_jsonb(c.empleados_ids),
           'activa', c.activa,
           'total_acumulado', coalesce(e.total, 0),
           'total_retirado', coalesce(r.total, 0),
           'saldo_disponible', greatest(coalesce(e.total, 0) - coalesce(r.total, 0), 0),
           'creado_en', c.creado_en) order by c.creado_en, c.id_cajita), '[]'::jsonb)
    into v_resultado
    from cajitas_propinas c
    left join entradas e on e.id_cajita = c.id_cajita
    left join retiros r on r.id_cajita = c.id_cajita
   where c.id_negocio = p_id_negocio and c.activa;
  return v_resultado;
end
$$;

create or replace function fn_obtener_historial_cajita_propina(p_id_negocio text, p_id_cajita text, p_limite integer)
returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_resultado jsonb;
begin
  perform korvel_private.exigir_negocio_cajitas(p_id_negocio);
  if not exists (select 1 from cajitas_propinas c
                  where c.id_negocio = p_id_negocio and c.id_cajita = p_id_cajita and c.activa) then
    return '[]'::jsonb;
  end if;
  with entradas as (
    select p.id_venta as id, 'abono_propina' as tipo, p.propina as monto,
           'Propina en orden #' || coalesce(nullif(p.folio, ''), left(p.id_venta, 8)) as concepto,
           coalesce(nullif(p.metodo_pago, ''), 'efectivo') as metodo_pago, p.creado_en as fecha, 0 as clase
      from korvel_private.propinas_por_cajita(p_id_negocio, true) p
     where p.id_cajita = p_id_cajita
  ), retiros as (
    select m.id_movimiento as id, 'pago_propina' as tipo, round(m.monto, 2) as monto,
           coalesce(nullif(btrim(regexp_replace(m.concepto, '\s*\[Cajita:[^\]]+\]', '', 'g')), ''),
                    'Retiro de cajita de propinas') as concepto,
           coalesce(nullif(m.metodo_pago, ''), 'efectivo') as metodo_pago, m.creado_en as fecha, 1 as clase
      from movimientos_caja m
     where m.id_negocio = p_id_negocio and m.tipo = 'salida' and m.subtipo_salida = 'propina'
       and strpos(m.concepto, '[Cajita:' || p_id_cajita || ']') > 0
  ), todas as (
    select * from entradas union all select * from retiros
    order by fecha desc, clase limit greatest(coalesce(p_limite, 50), 0)
  )
  select coalesce(jsonb_agg(jsonb_build_object('id', t.id, 'tipo', t.tipo, 'monto', t.monto, 'concepto', t.concepto,
                                               'metodo_pago', t.metodo_pago, 'fecha', t.fecha)
                            order by t.fecha desc, t.clase), '[]'::jsonb)
    into v_resultado from todas t;
  return v_resultado;
end
$$;

revoke all on function korvel_private.exigir_negocio_cajitas(text), korvel_private.propinas_por_cajita(text, boolean),
  fn_obtener_saldos_cajitas_propinas(text), fn_obtener_historial_cajita_propina(text, text, integer) from public;
grant execute on function korvel_private.exigir_negocio_cajitas(text), korvel_private.propinas_por_cajita(text, boolean)
  to authenticated, service_role;
grant execute on function fn_obtener_saldos_cajitas_propinas(text), fn_obtener_historial_cajita_propina(text, text, integer)
  to authenticated, service_role;
