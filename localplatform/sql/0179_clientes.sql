-- Customers at the counter: get-or-create by phone, rename, and expiry of loyalty points.

-- The customer of a phone key, created when new. A second call for the same phone waits on the first (one
-- customer per phone). An existing customer is renamed only to a non-blank name.
create or replace function fn_get_or_create_cliente(p_telefono text, p_nombre text default null,
                                                    p_email text default null)
returns text
language plpgsql security invoker set search_path = public, pg_temp as $$
declare
  v_telefono text := btrim(coalesce(p_telefono, ''));
  v_nombre text := btrim(coalesce(p_nombre, ''));
  v_id text;
begin
  if v_telefono = '' then
    raise exception 'Teléfono inválido' using errcode = '22023';
  end if;
  perform pg_advisory_xact_lock(hashtext('clientes_telefono:' || v_telefono));
  select id into v_id from clientes where telefono = v_telefono order by creado_en limit 1;
  if v_id is null then
    insert into clientes (nombre_completo, telefono, email)
    values (case when v_nombre = '' then null else v_nombre end, v_telefono, nullif(btrim(coalesce(p_email, '')), ''))
    returning id into v_id;
  elsif v_nombre <> '' then
    update clientes set nombre_completo = v_nombre where id = v_id and nombre_completo is distinct from v_nombre;
  end if;
  return v_id;
end
$$;
revoke all on function fn_get_or_create_cliente(text, text, text) from public;
grant execute on function fn_get_or_create_cliente(text, text, text) to authenticated, service_role;

create or replace function fn_actualizar_nombre_cliente(p_id_cliente text, p_nuevo_nombre text,
                                                        p_telefono text default null)
returns void
language plpgsql security invoker set search_path = public, pg_temp as $$
begin
  if btrim(coalesce(p_nuevo_nombre, '')) = '' then
    raise exception 'El nombre no puede quedar vacío' using errcode = '22023';
  end if;
  update clientes
     set nombre_completo = btrim(p_nuevo_nombre),
         telefono = coalesce(nullif(btrim(coalesce(p_telefono, '')), ''), telefono)
   where id = p_id_cliente;
end
$$;
revoke all on function fn_actualizar_nombre_cliente(text, text, text) from public;
grant execute on function fn_actualizar_nombre_cliente(text, text, text) to authenticated, service_role;

-- Points past their expiry date leave the balance (never below zero) and count as expired; one statement.
create or replace function fn_procesar_vencimiento_puntos(p_id_cliente text, p_id_negocio text)
returns void
language sql security invoker set search_path = public, pg_temp as $$
  update puntos_fidelidad_cliente
     set total_puntos_vencidos = total_puntos_vencidos + greatest(puntos_saldo, 0),
         puntos_saldo = 0,
         fecha_proximo_vencimiento = null
   where id_cliente = p_id_cliente and id_negocio = p_id_negocio
     and fecha_proximo_vencimiento is not null and fecha_proximo_vencimiento <= now()
     and puntos_saldo > 0;
$$;
revoke all on function fn_procesar_vencimiento_puntos(text, text) from public;
grant execute on function fn_procesar_vencimiento_puntos(text, text) to authenticated, service_role;
