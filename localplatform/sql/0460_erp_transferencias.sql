-- Money between business groups: one transfer is one transaction that moves both balances by a delta and
-- stores its pair of "transferencia" rows under the two ids its device made once. A repeat (a retry after a
-- lost answer, a replay) finds the rows and the balance keys already there and moves nothing. Only a caller of
-- the business with the ledger's scope may move money.

-- Entries keep the id of a deleted group: they still count in the consolidated view.
do $$
declare
  v_nombre text;
begin
  for v_nombre in
    select c.conname
      from pg_constraint c
      join pg_attribute a on a.attrelid = c.conrelid and a.attnum = any (c.conkey)
     where c.conrelid = 'erp_transacciones'::regclass and c.contype = 'f' and a.attname = 'id_grupo'
  loop
    execute format('alter table erp_transacciones drop constraint %I', v_nombre);
  end loop;
end
$$;

-- The ledger's scope: an operator token issued with it (the console PIN), or a person's own sign-in as an
-- administrator (of `p_id_negocio` when given); a terminal's token never; the platform's own work always.
create or replace function korvel_private.es_erp(p_id_negocio text default null) returns boolean
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  with c as (select korvel_private.fn_lp_jwt_claims() as claims),
       t as (select claims ->> 'sub' as sub,
                    nullif(claims ->> 'id_empleado', '') as empleado,
                    coalesce(claims ->> 'is_terminal', 'false') = 'true' as terminal,
                    coalesce(claims ->> 'es_erp', 'false') = 'true' as erp
             from c)
  select case
    when korvel_private.rol_api() not in ('anon', 'authenticated') then true
    when t.empleado is not null then t.erp
    when t.terminal or t.sub is null then false
    when p_id_negocio is not null then korvel_private.administra_negocio(p_id_negocio)
    else exists (select 1 from profiles p where p.id = t.sub and p.rol in ('admin', 'super_admin'))
  end
  from t
$$;
revoke all on function korvel_private.es_erp(text) from public;
grant execute on function korvel_private.es_erp(text) to authenticated, service_role;

-- Whether a balance step's key is recorded for the group (0220 records it with the new value).
create or replace function korvel_private.erp_paso_aplicado(p_clave text, p_id_grupo text) returns boolean
language sql stable security definer set search_path = public, pg_temp as $$
  select exists (select 1 from abonos_credito_aplicados
                  where id_operacion = p_clave and tabla = 'grupos_negocio' and id_fila = p_id_grupo)
$$;
revoke all on function korvel_private.erp_paso_aplicado(text, text) from public;

-- Moves `p_monto` from one active group of the business to another. p_id_salida and p_id_entrada are the ids of
-- the outgoing and incoming rows, made on the device once per transfer; p_fecha is the device's local time and
-- p_marca that instant in milliseconds since the epoch (the "transfer_" tag). Answers {salida, entrada: the
-- stored rows, nueva: whether this call moved money}.
create or replace function fn_erp_transferir_fondos(p_id_negocio text, p_id_grupo_origen text,
                                                    p_id_grupo_destino text, p_monto numeric, p_nota text,
                                                    p_id_usuario text, p_id_salida text, p_id_entrada text,
                                                    p_fecha timestamp, p_marca bigint) returns jsonb
language plpgsql security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_monto numeric := round(p_monto, 2);
  v_nota text := coalesce(p_nota, '');
  v_fecha timestamp := coalesce(p_fecha, localtimestamp);
  v_marca text := coalesce(p_marca, floor(extract(epoch from now()) * 1000)::bigint)::text;
  v_origen grupos_negocio;
  v_destino grupos_negocio;
  v_salida erp_transacciones;
  v_entrada erp_transacciones;
  v_paso record;
  v_nueva boolean := false;
begin
  if p_id_negocio is null or not korvel_private.puede_negocio(p_id_negocio)
     or not korvel_private.es_erp(p_id_negocio) then
    raise exception 'Sin acceso al libro de este negocio' using errcode = '42501';
  end if;
  if nullif(btrim(p_id_salida), '') is null or nullif(btrim(p_id_entrada), '') is null
     or p_id_salida = p_id_entrada then
    raise exception 'La transferencia no trae los ids de sus dos movimientos' using errcode = '22023';
  end if;
  if p_id_grupo_origen is not distinct from p_id_grupo_destino then
    raise exception 'El grupo de origen y destino no pueden ser el mismo.' using errcode = 'P0001';
  end if;
  if v_monto is null or v_monto <= 0 then
    raise exception 'El monto a transferir debe ser mayor a 0.' using errcode = 'P0001';
  end if;

  -- Both groups locked in id order, so two transfers the opposite way round never deadlock.
  perform 1 from grupos_negocio
    where id_grupo in (p_id_grupo_origen, p_id_grupo_destino) and id_negocio = p_id_negocio
    order by id_grupo
      for update;
  select * into v_origen from grupos_negocio
   where id_grupo = p_id_grupo_origen and id_negocio = p_id_negocio and activo;
  select * into v_destino from grupos_negocio
   where id_grupo = p_id_grupo_destino and id_negocio = p_id_negocio and activo;

  insert into erp_transacciones (id_transaccion, id_negocio, id_grupo, id_categoria_erp, id_usuario, tipo, monto, fecha,
                                 descripcion, metodo_pago, tipo_asignacion, distribucion_prorrateo, comprobantes,
                                 etiquetas)
  select r.id, p_id_negocio, r.grupo, null, p_id_usuario, 'transferencia', v_monto, v_fecha,
         r.descripcion || case when v_nota <> '' then ': ' || v_nota else '' end,
         'transferencia', 'especifico', '[]'::jsonb, '{}', r.etiquetas
    from (values (p_id_salida, p_id_grupo_origen, 'Traspaso enviado a ' || v_destino.nombre,
                  array['transferencia', 'traspaso_salida', 'transfer_' || v_marca, 'hacia_' || p_id_grupo_destino]),
                 (p_id_entrada, p_id_grupo_destino, 'Traspaso recibido de ' || v_origen.nombre,
                  array['transferencia', 'traspaso_entrada', 'transfer_' || v_marca, 'desde_' || p_id_grupo_origen]))
         r (id, grupo, descripcion, etiquetas)
   where v_origen.id_grupo is not null and v_destino.id_grupo is not null
  on conflict (id_transaccion) do nothing;

  select * into v_salida from erp_transacciones where id_transaccion = p_id_salida;
  select * into v_entrada from erp_transacciones where id_transaccion = p_id_entrada;
  if (v_salida.id_transaccion is not null and (v_salida.id_negocio <> p_id_negocio
                                               or v_salida.tipo is distinct from 'transferencia'))
     or (v_entrada.id_transaccion is not null and (v_entrada.id_negocio <> p_id_negocio
                                                   or v_entrada.tipo is distinct from 'transferencia')) then
    raise exception 'Los ids de la transferencia pertenecen a otro movimiento' using errcode = '42501';
  end if;
  if v_salida.id_transaccion is null or v_entrada.id_transaccion is null then
    raise exception 'Uno de los grupos de la transferencia no fue encontrado.' using errcode = 'P0001';
  end if;

  -- Each side's balance step is keyed by its row's id: a repeat applies only a step that never landed.
  for v_paso in
    select * from (values (v_salida.id_grupo, -v_salida.monto, 'erp:' || v_salida.id_transaccion),
                          (v_entrada.id_grupo, v_entrada.monto, 'erp:' || v_entrada.id_transaccion)) s (id_grupo, delta, clave)
     order by s.id_grupo
  loop
    if not korvel_private.erp_paso_aplicado(v_paso.clave, v_paso.id_grupo) then
      update grupos_negocio
         set balance = coalesce(balance, 0) + v_paso.delta,
             id_operacion_credito = v_paso.clave
       where id_grupo = v_paso.id_grupo and id_negocio = p_id_negocio;
      v_nueva := true;
    end if;
  end loop;

  return jsonb_build_object('salida', to_jsonb(v_salida), 'entrada', to_jsonb(v_entrada), 'nueva', v_nueva);
end
$$;
revoke all on function fn_erp_transferir_fondos(text, text, text, numeric, text, text, text, text, timestamp, bigint)
  from public;
grant execute on function fn_erp_transferir_fondos(text, text, text, numeric, text, text, text, text, timestamp, bigint)
  to authenticated, service_role;
