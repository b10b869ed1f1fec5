-- Payments to the platform. A business or a fleet reports its own payment (a receipt) only as "pendiente":
-- the platform's staff approve or reject it, so a client never updates or deletes a row and never writes one
-- already approved ("autorizado"). Before this a business could insert any `estado` and change its rows.
-- The balance summary of a business comes from its own row.

do $$
declare
  v_tabla text;
begin
  foreach v_tabla in array array['liquidaciones_negocio', 'liquidaciones_flotilla'] loop
    execute format('alter table %I enable row level security', v_tabla);
    execute format('drop policy if exists negocio_propio on %I', v_tabla);
    execute format('drop policy if exists flotilla_propia on %I', v_tabla);
    execute format('drop policy if exists flotilla_lectura on %I', v_tabla);
    execute format('drop policy if exists flotilla_escritura on %I', v_tabla);
    execute format('drop policy if exists liquidacion_lectura on %I', v_tabla);
    execute format('drop policy if exists liquidacion_pendiente on %I', v_tabla);
    execute format('revoke update, delete on %I from authenticated', v_tabla);
    execute format('grant select, insert on %I to authenticated', v_tabla);
    execute format('grant all on %I to service_role', v_tabla);
  end loop;
end
$$;

create policy liquidacion_lectura on liquidaciones_negocio for select to authenticated
  using (id_negocio = any ((select korvel_private.negocios_del_llamante())::text[]));
create policy liquidacion_pendiente on liquidaciones_negocio for insert to authenticated
  with check (id_negocio = any ((select korvel_private.negocios_del_llamante())::text[])
              and estado = 'pendiente');

create policy liquidacion_lectura on liquidaciones_flotilla for select to authenticated
  using (id_flotilla = any ((select korvel_private.flotillas_del_llamante())::text[]));
create policy liquidacion_pendiente on liquidaciones_flotilla for insert to authenticated
  with check (id_flotilla = any ((select korvel_private.flotillas_administradas())::text[])
              and estado = 'pendiente');

-- The summary of the business's account with the platform, from its row; nothing for a business the caller
-- does not reach.
create or replace function fn_obtener_resumen_deuda_korvel(p_id_negocio text) returns jsonb
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  n negocios;
  v_base numeric;
  v_markup numeric;
  v_descuento numeric;
  v_neta numeric;
  v_activa boolean;
begin
  if not (p_id_negocio = any (korvel_private.negocios_del_llamante())) then
    raise exception 'No tienes acceso a este negocio' using errcode = '42501';
  end if;
  select * into n from negocios where id = p_id_negocio;
  if n.id is null then
    return null;
  end if;
  v_base := coalesce(n.monto_suscripcion_mensual, 1500);
  v_markup := coalesce(n.markup_acumulado_ciclo, 0);
  v_activa := coalesce(n.suscripcion_pos_activa, false);
  v_descuento := least(greatest(v_markup, 0), v_base);
  v_neta := case when v_activa then greatest(v_base - v_markup, 0) else 0 end;
  return jsonb_build_object(
    'deuda_total_plataforma', coalesce(n.deuda_plataforma, 0),
    'limite_deuda', coalesce(n.limite_deuda, 1000),
    'monto_base_mensualidad', v_base,
    'markup_acumulado_ciclo', v_markup,
    'descuento_ganado_mensualidad', v_descuento,
    'mensualidad_neta', v_neta,
    'porcentaje_cubierto', case when v_base > 0 then round(v_descuento / v_base * 100, 2) else 100 end,
    'es_gratis', not v_activa or v_neta <= 0,
    'suscripcion_activa', v_activa,
    'pedidos_b2c_ciclo', coalesce(n.pedidos_b2c_ciclo, 0),
    'dias_restantes', case when n.ciclo_suscripcion_fin is null then 0
                           else greatest(0, ceil(extract(epoch from (n.ciclo_suscripcion_fin - now())) / 86400))::int end,
    'ciclo_inicio', n.ciclo_suscripcion_inicio,
    'ciclo_fin', n.ciclo_suscripcion_fin);
end
$$;
revoke all on function fn_obtener_resumen_deuda_korvel(text) from public;
grant execute on function fn_obtener_resumen_deuda_korvel(text) to authenticated, service_role;
