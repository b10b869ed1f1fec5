-- Ledger entries written once, with the group balances they move, in one transaction. A new entry carries the
-- id its device made before the first attempt: a repeat (a retry after a lost answer, a replay) answers the
-- stored row and moves nothing. An edit moves the balances by the change of its effect only, so saving the same
-- entry twice moves them once. Balances move by `balance + delta` under the row's lock: two terminals booking
-- into one group at once both count.

-- One concept per business and normalised name; earlier duplicates fold into the most used one.
delete from erp_conceptos_salida c
 using erp_conceptos_salida o
 where c.id_negocio = o.id_negocio
   and c.nombre_normalizado = o.nombre_normalizado
   and (c.veces_usado, c.id_concepto) < (o.veces_usado, o.id_concepto);
create unique index if not exists erp_conceptos_salida_negocio_nombre_uq
  on erp_conceptos_salida (id_negocio, nombre_normalizado);

-- What an entry does to the balances: an expense lowers its group ("especifico") or each share's group
-- ("prorrateo", by the share's amount); an income raises its group whatever the allocation.
create or replace function korvel_private.erp_efecto_balance(t erp_transacciones)
returns table (id_grupo text, delta numeric)
language sql immutable set search_path = public, pg_temp as $$
  select t.id_grupo, -t.monto
   where t.tipo = 'gasto' and t.tipo_asignacion = 'especifico' and nullif(t.id_grupo, '') is not null
  union all
  select i ->> 'id_grupo', -coalesce((i ->> 'monto')::numeric, 0)
    from jsonb_array_elements(
           case
             when t.tipo is distinct from 'gasto' or t.tipo_asignacion is distinct from 'prorrateo' then '[]'::jsonb
             when jsonb_typeof(t.distribucion_prorrateo) = 'array' then t.distribucion_prorrateo
             when jsonb_typeof(t.distribucion_prorrateo) = 'string'
                  and left(btrim(t.distribucion_prorrateo #>> '{}'), 1) = '[' then (t.distribucion_prorrateo #>> '{}')::jsonb
             else '[]'::jsonb
           end) i
   where nullif(i ->> 'id_grupo', '') is not null
  union all
  select t.id_grupo, t.monto
   where t.tipo = 'ingreso' and nullif(t.id_grupo, '') is not null
$$;
revoke all on function korvel_private.erp_efecto_balance(erp_transacciones) from public;

-- Counts one use of a cash-out concept: trimmed, inner blanks as one space; the latest written form wins.
create or replace function korvel_private.erp_contar_concepto(p_id_negocio text, p_concepto text) returns void
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_nombre text := btrim(regexp_replace(coalesce(p_concepto, ''), '\s+', ' ', 'g'));
begin
  if v_nombre = '' then
    return;
  end if;
  insert into erp_conceptos_salida (id_negocio, nombre, nombre_normalizado, veces_usado, ultimo_uso)
  values (p_id_negocio, v_nombre, lower(v_nombre), 1, now())
  on conflict (id_negocio, nombre_normalizado) do update
     set nombre = excluded.nombre,
         veces_usado = coalesce(erp_conceptos_salida.veces_usado, 1) + 1,
         ultimo_uso = now();
end
$$;
revoke all on function korvel_private.erp_contar_concepto(text, text) from public;

create or replace function fn_erp_registrar_concepto_salida(p_id_negocio text, p_concepto text) returns void
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio) then
    raise exception 'Concepto de otro negocio' using errcode = '42501';
  end if;
  perform korvel_private.erp_contar_concepto(p_id_negocio, p_concepto);
end
$$;
revoke all on function fn_erp_registrar_concepto_salida(text, text) from public;
grant execute on function fn_erp_registrar_concepto_salida(text, text) to authenticated, service_role;

-- Stores an entry and moves the balances. p_transaccion is the row (its id required); p_edicion true replaces a
-- stored entry (which must exist), false stores a new one once, null does whichever the stored rows call for. p_concepto_salida, for a new entry, counts one use of that concept in the
-- same transaction, so a repeat counts nothing. Answers {transaccion: the stored row, nueva: whether this call
-- stored it}.
create or replace function fn_erp_registrar_transaccion(p_transaccion jsonb, p_edicion boolean default false,
                                                        p_concepto_salida text default null) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_id text := nullif(btrim(p_transaccion ->> 'id_transaccion'), '');
  v_negocio text := p_transaccion ->> 'id_negocio';
  v_dato erp_transacciones;
  v_previa erp_transacciones;
  v_fila erp_transacciones;
  v_cambio record;
  v_clave text;
  v_edicion boolean;
begin
  if v_negocio is null or not korvel_private.puede_negocio(v_negocio) then
    raise exception 'Transacción de otro negocio' using errcode = '42501';
  end if;
  if v_id is null then
    raise exception 'La transacción no trae su id' using errcode = '22023';
  end if;
  v_dato := jsonb_populate_record(null::erp_transacciones, p_transaccion);

  select * into v_previa from erp_transacciones where id_transaccion = v_id for update;
  if found and v_previa.id_negocio <> v_negocio then
    raise exception 'Transacción de otro negocio' using errcode = '42501';
  end if;

  -- Null: an edit when an entry with this id is stored, else a new entry.
  v_edicion := coalesce(p_edicion, v_previa.id_transaccion is not null);
  if not v_edicion then
    if v_previa.id_transaccion is not null then
      return jsonb_build_object('transaccion', to_jsonb(v_previa), 'nueva', false);
    end if;
    insert into erp_transacciones (id_transaccion, id_negocio, id_grupo, id_categoria_erp, id_subcategoria_erp,
                                   id_proveedor, id_usuario, tipo, monto, fecha, descripcion, concepto_agrupacion,
                                   metodo_pago, tipo_asignacion, distribucion_prorrateo, comprobantes, etiquetas)
    values (v_id, v_negocio, v_dato.id_grupo, v_dato.id_categoria_erp, v_dato.id_subcategoria_erp,
            v_dato.id_proveedor, v_dato.id_usuario, v_dato.tipo, coalesce(v_dato.monto, 0),
            coalesce(v_dato.fecha, localtimestamp), v_dato.descripcion, v_dato.concepto_agrupacion,
            v_dato.metodo_pago, v_dato.tipo_asignacion, v_dato.distribucion_prorrateo, v_dato.comprobantes,
            coalesce(v_dato.etiquetas, '{}'))
    on conflict (id_transaccion) do nothing
    returning * into v_fila;
    if v_fila.id_transaccion is null then
      -- The same id stored meanwhile by a repeat running beside this call.
      select * into v_fila from erp_transacciones where id_transaccion = v_id;
      return jsonb_build_object('transaccion', to_jsonb(v_fila), 'nueva', false);
    end if;
    perform korvel_private.erp_contar_concepto(v_negocio, p_concepto_salida);
  else
    if v_previa.id_transaccion is null then
      raise exception 'La transacción % no existe', v_id using errcode = 'P0002';
    end if;
    update erp_transacciones
       set id_grupo = v_dato.id_grupo,
           id_categoria_erp = v_dato.id_categoria_erp,
           id_subcategoria_erp = v_dato.id_subcategoria_erp,
           id_proveedor = v_dato.id_proveedor,
           id_usuario = v_dato.id_usuario,
           tipo = v_dato.tipo,
           monto = coalesce(v_dato.monto, 0),
           fecha = coalesce(v_dato.fecha, fecha),
           descripcion = v_dato.descripcion,
           concepto_agrupacion = v_dato.concepto_agrupacion,
           metodo_pago = v_dato.metodo_pago,
           tipo_asignacion = v_dato.tipo_asignacion,
           distribucion_prorrateo = v_dato.distribucion_prorrateo,
           comprobantes = v_dato.comprobantes,
           etiquetas = coalesce(v_dato.etiquetas, '{}'),
           actualizado_en = now()
     where id_transaccion = v_id
    returning * into v_fila;
  end if;

  -- Each balance step names its key, recorded beside the new value (0220), as a client without this procedure
  -- does: a new entry's key is its id, an edit's is its own.
  v_clave := 'erp:' || v_id || case when v_previa.id_transaccion is null then '' else ':' || gen_random_uuid()::text end;
  -- The change of effect per group, in a fixed order so two bookings never wait on each other's groups.
  for v_cambio in
    select e.id_grupo, sum(e.delta) as delta
      from (select * from korvel_private.erp_efecto_balance(v_fila)
            union all
            select d.id_grupo, -d.delta
              from korvel_private.erp_efecto_balance(v_previa) d
             where v_previa.id_transaccion is not null) e
     group by e.id_grupo
    having sum(e.delta) <> 0
     order by e.id_grupo
  loop
    update grupos_negocio
       set balance = coalesce(balance, 0) + v_cambio.delta,
           id_operacion_credito = v_clave
     where id_grupo = v_cambio.id_grupo and id_negocio = v_negocio;
  end loop;

  return jsonb_build_object('transaccion', to_jsonb(v_fila), 'nueva', v_previa.id_transaccion is null);
end
$$;
revoke all on function fn_erp_registrar_transaccion(jsonb, boolean, text) from public;
grant execute on function fn_erp_registrar_transaccion(jsonb, boolean, text) to authenticated, service_role;
