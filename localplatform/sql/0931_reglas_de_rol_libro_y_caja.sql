-- The ledger and the register by role. The ledger (groups, entries, categories, suppliers, recurring payments,
-- reminders, losses, payroll, attendance, its settings and cash-out concepts) is read and written by the
-- business's administrators and by a token with the console's scope; the cashier reads what the counter's
-- flows need (groups, entries, categories, concepts, payroll and attendance for the payroll tab) and writes only
-- what those flows book: a credit payment's or a cut's entry, the category such an entry needs, a payroll row.
-- The register (cuts, movements, tip jars) is read by everyone of the business and written by the roles that
-- charge (administrators, the cashier) and by the business's terminal replaying what a cashier did offline; a
-- closed cut is the administrators' alone. A group's balance moves only through the procedures that move money,
-- a loss is written by its procedure, a system category stays, and a paid sale's amounts take no direct write.
-- The checks apply to direct writes (current_user `authenticated`); definer procedures check their callers.

-- The caller's businesses in which it acts with one of `p_roles`. 'libro' stands for the ledger's writers:
-- administrators and a token with the console's scope.
create or replace function korvel_private.negocios_con_rol(p_roles text[]) returns text[]
language sql stable security definer set search_path = public, korvel_private, pg_temp as $$
  select coalesce(array_agg(n) filter (
           where korvel_private.rol_en_negocio(n) = any (p_roles || '{admin,super_admin}'::text[])
              or ('libro' = any (p_roles) and korvel_private.es_erp(n))), '{}')
    from unnest(korvel_private.negocios_del_llamante()) n
$$;
revoke all on function korvel_private.negocios_con_rol(text[]) from public;
grant execute on function korvel_private.negocios_con_rol(text[]) to authenticated, service_role;

create or replace function korvel_private.actua_con_rol(p_id_negocio text, p_roles text[]) returns boolean
language sql stable as $$
  select korvel_private.rol_api() not in ('anon', 'authenticated')
      or coalesce(p_id_negocio = any (korvel_private.negocios_con_rol(p_roles)), false)
$$;
grant execute on function korvel_private.actua_con_rol(text, text[]) to authenticated, service_role;

-- Who writes. Trigger arguments: the row's business column; the roles that insert, update and delete (each a
-- comma list to which administrators always belong; 'todos': anyone of the business; 'nadie': no direct write at
-- all); then the columns no direct write changes (a new row starts them at zero).
create or replace function korvel_private.fn_lp_escritura_por_rol() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_fila jsonb := to_jsonb(case when tg_op = 'DELETE' then old else new end);
  v_negocio text := coalesce(v_fila ->> tg_argv[0], korvel_private.fn_lp_jwt_claims() ->> 'id_negocio');
  v_roles text := case tg_op when 'INSERT' then tg_argv[1] when 'UPDATE' then tg_argv[2] else tg_argv[3] end;
  v_cerradas text[] := coalesce(tg_argv[4:], '{}');
  v_columna text;
begin
  if current_user <> 'authenticated' then
    return case when tg_op = 'DELETE' then old else new end;
  end if;
  if v_roles = 'nadie'
     or (v_roles <> 'todos' and not korvel_private.actua_con_rol(v_negocio, string_to_array(v_roles, ','))) then
    raise exception 'Tu rol no puede cambiar %', tg_table_name using errcode = '42501';
  end if;
  foreach v_columna in array v_cerradas loop
    if (tg_op = 'UPDATE' and (to_jsonb(new) -> v_columna) is distinct from (to_jsonb(old) -> v_columna))
       or (tg_op = 'INSERT' and coalesce(to_jsonb(new) ->> v_columna, '0')::numeric <> 0) then
      raise exception 'La columna % de % cambia solo por su procedimiento', v_columna, tg_table_name
        using errcode = '42501';
    end if;
  end loop;
  return case when tg_op = 'DELETE' then old else new end;
end
$$;

-- A table's rules by role: who reads (a restrictive rule beside the business's own; null leaves reads to the
-- business's rule), who inserts, updates and deletes, and the columns no direct write changes.
create or replace function korvel_private.reglas_de_rol(p_tabla text, p_columna text, p_lectura text[], p_alta text,
                                                        p_cambio text, p_baja text, p_cerradas text[] default '{}')
returns void language plpgsql as $$
begin
  execute format('drop policy if exists rol_lectura on %I', p_tabla);
  if p_lectura is not null then
    execute format('create policy rol_lectura on %I as restrictive for select to authenticated '
                   'using (%I = any ((select korvel_private.negocios_con_rol(%L))::text[]))',
                   p_tabla, p_columna, p_lectura);
  end if;
  execute format('drop trigger if exists %I on %I', p_tabla || '_escritura_por_rol', p_tabla);
  execute format('create trigger %I before insert or update or delete on %I for each row '
                 'execute function korvel_private.fn_lp_escritura_por_rol(%L, %L, %L, %L%s)',
                 p_tabla || '_escritura_por_rol', p_tabla, p_columna, p_alta, p_cambio, p_baja,
                 (select coalesce(string_agg(format(', %L', c), ''), '') from unnest(p_cerradas) c));
end
$$;

select korvel_private.reglas_de_rol(tabla, 'id_negocio', lectura::text[], alta, cambio, baja, cerradas)
  from (values
    ('grupos_negocio', '{libro,cajero}', 'libro', 'libro', 'libro', array['balance']),
    ('erp_transacciones', '{libro,cajero}', 'libro,cajero', 'libro', 'libro', array[]::text[]),
    ('erp_categorias', '{libro,cajero}', 'libro,cajero', 'libro', 'libro', array[]::text[]),
    ('erp_conceptos_salida', '{libro,cajero}', 'libro', 'libro', 'libro', array[]::text[]),
    ('erp_nominas', '{libro,cajero}', 'libro,cajero', 'libro', 'libro', array[]::text[]),
    ('asistencias_empleados', '{libro,cajero}', 'libro', 'libro', 'libro', array[]::text[]),
    ('erp_configuracion', null, 'libro', 'libro', 'libro', array[]::text[]),
    ('proveedores', '{libro}', 'libro', 'libro', 'libro', array[]::text[]),
    ('erp_pagos_habituales', '{libro}', 'libro', 'libro', 'libro', array[]::text[]),
    ('erp_recordatorios', '{libro}', 'libro', 'libro', 'libro', array[]::text[]),
    ('erp_mermas', '{libro}', 'nadie', 'nadie', 'libro', array[]::text[]),
    ('cortes_caja', null, 'cajero,terminal', 'cajero,terminal', 'admin', array[]::text[]),
    ('movimientos_caja', null, 'cajero,terminal', 'admin', 'admin', array[]::text[]),
    ('cajitas_propinas', null, 'cajero', 'cajero', 'admin', array[]::text[]))
    r (tabla, lectura, alta, cambio, baja, cerradas);

-- A closed cut is the administrators' to change (a replay writing it as it stands changes nothing).
create or replace function korvel_private.fn_lp_corte_cerrado() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and old.estado = 'cerrada' and to_jsonb(new) is distinct from to_jsonb(old)
     and not korvel_private.actua_con_rol(old.id_negocio, '{}') then
    raise exception 'Un corte cerrado solo lo cambia un administrador' using errcode = '42501';
  end if;
  return new;
end
$$;
drop trigger if exists cortes_caja_cerrado on cortes_caja;
create trigger cortes_caja_cerrado before update on cortes_caja
  for each row execute function korvel_private.fn_lp_corte_cerrado();

-- The categories the system made stay: the screen and the API alike refuse to remove them.
create or replace function korvel_private.fn_lp_categoria_de_sistema() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' and coalesce(old.es_sistema, false) then
    raise exception 'Las categorías del sistema no se pueden eliminar' using errcode = '42501';
  end if;
  return old;
end
$$;
drop trigger if exists erp_categorias_de_sistema on erp_categorias;
create trigger erp_categorias_de_sistema before delete on erp_categorias
  for each row execute function korvel_private.fn_lp_categoria_de_sistema();

-- A paid sale's amounts are kept: only a procedure that checks its caller changes them (a call of the gateway's
-- rpc path, which may run as its caller). A sale charged on credit is paid with an amount still owed: a payment
-- on account raises what was paid, up to the total and nothing else, by a role that charges (the kitchen never);
-- once settled its paid amount and received cash read the total.
create or replace function korvel_private.fn_lp_venta_pagada() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
declare
  v_pagado_antes numeric := round(coalesce(old.monto_pagado, 0), 2);
  v_pagado numeric := round(coalesce(new.monto_pagado, 0), 2);
  v_total numeric := round(coalesce(old.total, 0), 2);
begin
  if current_user <> 'authenticated' or old.estado_venta is distinct from 'Pagada'
     or coalesce(current_setting('request.path', true), '') like '/rest/v1/rpc/%'
     or (new.subtotal, new.total, new.total_pos, new.monto_pagado, new.monto_recibido, new.monto_billetera,
         new.descuento, new.propina, new.cambio, new.costo_envio)
        is not distinct from
        (old.subtotal, old.total, old.total_pos, old.monto_pagado, old.monto_recibido, old.monto_billetera,
         old.descuento, old.propina, old.cambio, old.costo_envio) then
    return new;
  end if;
  if v_pagado_antes < v_total and v_pagado > v_pagado_antes and v_pagado <= v_total
     and coalesce(korvel_private.rol_en_negocio(old.id_negocio), '') <> 'cocinero'
     and (new.subtotal, new.total, new.total_pos, new.monto_billetera, new.descuento, new.propina, new.costo_envio)
         is not distinct from
         (old.subtotal, old.total, old.total_pos, old.monto_billetera, old.descuento, old.propina, old.costo_envio)
     and ((new.monto_recibido, new.cambio) is not distinct from (old.monto_recibido, old.cambio)
          or (v_pagado = v_total and round(coalesce(new.monto_recibido, 0), 2) = v_total
              and coalesce(new.cambio, 0) = 0)) then
    return new;
  end if;
  raise exception 'Una venta pagada no cambia sus importes' using errcode = '42501';
end
$$;
drop trigger if exists ventas_pagada_conserva_importes on ventas;
create trigger ventas_pagada_conserva_importes before update on ventas
  for each row execute function korvel_private.fn_lp_venta_pagada();
